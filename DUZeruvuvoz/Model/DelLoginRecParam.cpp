/*
 * Builds the text forms of the login-record deletion request, the input's text enclosing that of
 * its request.
 */
#include "DUZeruvuvoz/Model/DelLoginRecParam.h"

#include "DUZeruvuvoz/Model/CommDefine/NDRecordDescription.h"
#include "FXCore/X/Foundation/FXFormat.h"

std::string DelLoginRecReq::description() const {
    return FXFormat("{account:%@, ids:%@}", account, nddescription::list(ids));
}
std::string DelLoginRecInput::description() const { return FXFormat("{delLoginRecReq:%@}", delLoginRecReq); }
