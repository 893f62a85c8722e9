#pragma once
// The SMS composer as a model: a screen presents it with recipients and a
// body, the user sends or cancels, and the delegate hears the result once.
// Nothing leaves the phone: every message presented is recorded, and the
// result comes from the screen (finishWithResult), or from what tests set for
// the next presentation. Whether the phone can send texts is the setting
// "device.can_send_text". Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

enum MessageComposeResult { MessageComposeResultCancelled = 0, MessageComposeResultSent = 1, MessageComposeResultFailed = 2 };

class MFMessageComposeViewController;

class MFMessageComposeViewControllerDelegate {
public:
    virtual ~MFMessageComposeViewControllerDelegate() = default;
    virtual void messageComposeViewControllerDidFinishWithResult(MFMessageComposeViewController&, MessageComposeResult) = 0;
};

struct ComposedMessage {
    std::vector<std::string> recipients;
    std::string body;
    std::string subject;
    std::optional<MessageComposeResult> result;
    std::string title;  // the composer's own title bar
};

class MFMessageComposeViewController : public std::enable_shared_from_this<MFMessageComposeViewController> {
public:
    static bool canSendText();
    static std::shared_ptr<MFMessageComposeViewController> create();

    const std::vector<std::string>& recipients() const { return message_.recipients; }
    void setRecipients(std::vector<std::string> r) { message_.recipients = std::move(r); }
    const std::string& body() const { return message_.body; }
    void setBody(std::string b) { message_.body = std::move(b); }
    const std::string& subject() const { return message_.subject; }
    void setSubject(std::string s) { message_.subject = std::move(s); }
    const std::string& title() const { return message_.title; }
    void setTitle(std::string t) { message_.title = std::move(t); }
    void setMessageComposeDelegate(std::weak_ptr<MFMessageComposeViewControllerDelegate> d) { delegate_ = std::move(d); }

    // The screen shows the composer: the message is recorded; a result set for
    // the next presentation is reported on the main loop's next turn.
    void presented();
    // The user's choice; only the first one counts.
    bool finishWithResult(MessageComposeResult result);
    bool isFinished() const { return message_.result.has_value(); }

    // What every presentation showed, oldest first, with its result once known.
    static std::vector<ComposedMessage> composedMessages();
    static void clearComposedMessages();
    static void setResultForNextPresentation(std::optional<MessageComposeResult> result);

private:
    MFMessageComposeViewController() = default;
    ComposedMessage message_;
    std::weak_ptr<MFMessageComposeViewControllerDelegate> delegate_;
    std::optional<std::size_t> record_;
};

}  // namespace platform
