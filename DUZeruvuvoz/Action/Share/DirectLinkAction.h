#pragma once
// Download links for files given by remote path or content ID, one file-link
// request per file, one after the other; each linked file is reported with
// the links so far, and the first refusal ends the operation.
#include <memory>
#include <string>
#include <vector>

#include "FXSchedule/X/Action/FXGeneralActionBase.h"

class CreateFileLinkInput;
class DirectLinkInput;
class FXDictionary;
class NDOperationSession;

class DirectLinkAction : public FXGeneralActionBase {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(DirectLinkAction)

    void startActionWithSession(const std::shared_ptr<FXSessionBase>& session) override;
    // Content IDs as given, file paths resolved through the cache; folders and
    // paths the cache does not know are left out.
    static std::vector<std::string> convertPathOrIDsToContentIDs(const std::vector<std::string>& pathOrIDs);
    // The request every file shares: the user, the link settings of the input's
    // options (a lifetime of 604800 and 20 downloads unless given) and the
    // other options as "key=value" joined by "#".
    static std::shared_ptr<CreateFileLinkInput> getCreateFileLinkInputFromDirectLinkInput(
        const std::shared_ptr<DirectLinkInput>& input);
    void directLinkByCreateFileLinkContentID(const std::shared_ptr<FXDictionary>& context, const std::string& contentID);
    void handleDirectLinkByCreateFileLink(const FXId& reply);

protected:
    DirectLinkAction();

private:
    void handle(const std::shared_ptr<NDOperationSession>& session, const std::shared_ptr<FXDictionary>& context,
                const std::shared_ptr<FXDictionary>& reply);
};
