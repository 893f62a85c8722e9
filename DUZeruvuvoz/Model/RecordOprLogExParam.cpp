/*
 * Builds the log request's text, passing the vector of entries through nddescription::list.
 */
#include "DUZeruvuvoz/Model/RecordOprLogExParam.h"

#include "DUZeruvuvoz/Model/CommDefine/NDRecordDescription.h"
#include "FXCore/X/Foundation/FXFormat.h"

std::string RecordOprLogExInput::description() const {
    return FXFormat("{userBehaviorLog:%@}", nddescription::list(userBehaviorLog));
}
