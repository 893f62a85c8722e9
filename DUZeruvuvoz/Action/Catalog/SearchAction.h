#pragma once
// Finds files across the user's disk: by content type, by name suffix or by a
// key word under a folder, one callback per page; with a start index of -1 it
// pages on until the server's total is delivered.
#include <memory>

#include "FXSchedule/X/Action/FXGeneralActionBase.h"

class FXDictionary;
class GetAllContentInfosBySuffixInput;
class GetContentInfosByTypeInput;
class NDOperationSession;
class SearchInput;

class SearchAction : public FXGeneralActionBase {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(SearchAction)

    void startActionWithSession(const std::shared_ptr<FXSessionBase>& session) override;
    static std::shared_ptr<GetContentInfosByTypeInput> setGetContentInfosByTypeInputWithSearchInput(
        const std::shared_ptr<SearchInput>& input);
    static std::shared_ptr<GetAllContentInfosBySuffixInput> setGetAllContentInfosBySuffixInputWithSearchInput(
        const std::shared_ptr<SearchInput>& input);
    void handleGetContentInfosByType(const FXId& reply);
    void handleGetAllContentInfosBySuffix(const FXId& reply);
    void handleSearchCtlgCntnt(const FXId& reply);

protected:
    SearchAction();

private:
    void send(const std::shared_ptr<NDOperationSession>& session, std::int32_t type, const FXId& record);
    void handlePage(const FXId& reply, std::int32_t type);
};
