/*
 * Checks the photo upload from the bytes of the multipart body to the server's verdict. A policy
 * is built as JSON, encoded to Base64 and signed, and the body repeats policy and signature for
 * each picture. The plain tests examine these steps, the JPEG size reduction and the reading of
 * replies without a server, while the PaymentServerTest cases send real requests to the fixture's
 * server and read back what it recorded. Policies depend on the shared Session, so the values set
 * there must be in place before a policy is built.
 */
#include "PaymentServerFixture.h"
#include "QuorinPlugIn/core/RuvexNSMutableURLRequestTool.h"
#include "platform/crypto/Base64.h"
#include "platform/ui/Image.h"
#include "platform/testing/TestSupport.h"

using Tool = RuvexNSMutableURLRequestTool;
using platform::Bytes;
using platform::Value;

namespace {

std::shared_ptr<RuvexPicDataModel> picModel(const std::string& bytes, const std::string& name) {
    return RuvexPicDataModel::picDataModelWithPicDataFilename(platform::toBytes(bytes), name);
}

// The search resumes one character after each match, so overlapping matches count too: "aa" occurs
// twice in "aaa".
std::size_t count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

}  // namespace

TEST(PhotoUpload, BodyLayout) {
    // With no pictures only the closing boundary remains, 12 characters that the last test of this
    // file cuts off again to join two bodies.
    EXPECT_EQ(platform::toString(Tool::setupRequestDataWithPicDatasWithSignaturePolocy({}, "sig", "pol")), "\r\n--AaB03x--");

    const std::string body = platform::toString(Tool::setupRequestDataWithPicDatasWithSignaturePolocy(
        {picModel("JPEG1", "businessPic.png"), picModel("JPEG2", "identifyCorrectSide.png")}, "SIG", "POL"));
    EXPECT_EQ(count(body, "name=\"policy\"\r\n\r\nPOL\r\n"), 2u);
    EXPECT_EQ(count(body, "name=\"signature\"\r\n\r\nSIG\r\n"), 2u);
    EXPECT_EQ(count(body, "Content-Type:image/jpeg\r\n\r\n"), 2u);
    EXPECT_NE(body.find("name=\"file\";filename=\"identifyCorrectSide.png\"\r\n"), std::string::npos);
    EXPECT_NE(body.find("JPEG1\r\n\r\n--AaB03x\r\n"), std::string::npos);
    // Searching backwards from position 0 can match only at the start, so this is a starts-with
    // check. The body opens with the same blank line and boundary that separate two pictures.
    EXPECT_EQ(body.rfind("\r\n\r\n--AaB03x\r\nContent-Disposition: form-data; name=\"policy\"", 0), 0u);
    // The 17 characters are the 5 of JPEG2 plus the 12 of the closing boundary, so nothing may
    // stand between the last picture and the end.
    EXPECT_EQ(body.substr(body.size() - 17), "JPEG2\r\n--AaB03x--");

    // The policy comes before the signature here, while the body builder above takes the signature
    // first. Both are strings, so a swapped pair would still compile.
    auto request = Tool::upLoadPicWithSignatureWithPicData("POL", "SIG", {picModel("J", "a.png")});
    EXPECT_EQ(request->requestMethod(), "POST");
    EXPECT_EQ(request->url(), VeltoHttpRequest::serverOrigin() + "/upload/v0");
    EXPECT_EQ(request->requestHeaders().value("Content-Type"), "multipart/form-data; boundary=AaB03x");
    EXPECT_EQ(request->requestHeaders().value("Content-Length"), std::to_string(request->postBody().size()));
    EXPECT_EQ(request->timeOutSeconds(), 30);
}

// Each attempt halves the quality, starting at 0.1, until the result is smaller than 1014000 bytes
// or the last quality has been used.
TEST(PhotoUpload, PictureReductionStopsBelowTheLimitOrAtTheLastQuality) {
    struct Case {
        std::size_t first;
        std::vector<float> tried;
    };
    std::vector<float> tried;
    // Returns an encoder whose first result has the given size and whose later ones have 1000
    // bytes. It tells the first call by the length of tried, so tried must be cleared before each
    // run. firstSize is copied because the inner lambda outlives this call.
    auto encoder = [&](std::size_t firstSize) {
        return [&tried, firstSize](float quality) {
            tried.push_back(quality);
            return Bytes(tried.size() == 1 ? firstSize : 1000, 0);
        };
    };
    // The two sizes sit on either side of the limit: 1013999 bytes are accepted at once, while
    // 1014000 already cause a second attempt at 0.05, whose 1000 bytes end the loop.
    for (const Case& c : {Case{1013999, {0.1f}}, Case{1014000, {0.1f, 0.05f}}}) {
        tried.clear();
        Tool::processPictureSizeWithEncoder(encoder(c.first));
        EXPECT_EQ(tried, c.tried) << c.first;
    }
    tried.clear();
    // This encoder never gets below the limit, so all six qualities are tried, from 0.1 through
    // five halvings to 0.003125. The last result is returned although it is still too large, so
    // callers cannot rely on the limit being met.
    const Bytes last = Tool::processPictureSizeWithEncoder([&](float quality) {
        tried.push_back(quality);
        return Bytes(2000000, 0);
    });
    EXPECT_EQ(tried, (std::vector<float>{0.1f, 0.05f, 0.025f, 0.0125f, 0.00625f, 0.003125f}));
    EXPECT_EQ(last.size(), 2000000u);

    auto image = platform::Image::imageWithColor(platform::Color(0.2, 0.4, 0.6, 1), {40, 30});
    const Bytes jpeg = Tool::processPictureSizeWithimage(*image);
    // Guards the indexing below; FF D8 is the marker with which every JPEG starts.
    ASSERT_GT(jpeg.size(), 3u);
    EXPECT_EQ(jpeg[0], 0xFF);
    EXPECT_EQ(jpeg[1], 0xD8);
}

TEST(PhotoUpload, PoliciesAndTheirSignature) {
    // Session is a singleton, so values left by an earlier test would otherwise show up in the
    // policies, such as the session id expected to be absent below.
    Session::Instance()->clear();
    auto session = Session::Instance();
    Value base = Tool::basePolicy(3);
    EXPECT_FALSE(base.contains("ext-session_id"));
    EXPECT_EQ(base["bucket"], platform::Settings::shared().string("quorin.upload_bucket"));
    EXPECT_EQ(base["bucket"], "qge6");
    // The picture count is carried as text, "3" and not the number 3.
    EXPECT_EQ(base["ext-PIC_NUM"], "3");
    EXPECT_EQ(base["notify-url"], "");
    EXPECT_EQ(base["callback-url"], "http://callback-url");
    const std::string stamp = base["timestamp"];
    EXPECT_TRUE(!stamp.empty() && std::all_of(stamp.begin(), stamp.end(), ::isdigit)) << stamp;

    session->strNetMobileNo = "13800138000";
    session->strSessionID = "S1";
    Value feedback = Tool::feedbackPolicy(1, "卡顿");
    EXPECT_EQ(feedback["ext-MBL_NO"], "13800138000");
    EXPECT_EQ(feedback["ext-session_id"], "S1");
    EXPECT_EQ(feedback["ext-VALID_TYPE"], "qstfeedback");
    // The number and name passed in are left out unless the session's userUpdateFlage is "1"; the
    // same call includes the name once the flag is set.
    EXPECT_FALSE(Tool::identityCardPolicy(3, "330102", "张三").contains("ext-ID_NO"));
    session->userUpdateFlage = "1";
    EXPECT_EQ(Tool::identityCardPolicy(3, "330102", "张三")["ext-CUS_NM"], "张三");

    const std::string encoded = Tool::encodedPolicy(feedback);
    // A line break inside the Base64 text would become part of the signed string and of the form
    // field, so the encoder must not wrap long output.
    EXPECT_EQ(encoded.find('\n'), std::string::npos);
    EXPECT_EQ(Value::parse(platform::toString(platform::Base64::decode(encoded).value())), feedback);
    // The signature covers the encoded text, not the JSON, followed by "&" and the key from the
    // settings. Encoding the policy again with another timestamp therefore needs a new signature.
    EXPECT_EQ(Tool::policySignature(encoded),
              Tool::encodeMd5(encoded + "&" + platform::Settings::shared().string("quorin.upload_signing_key")));
    EXPECT_EQ(Tool::encodeMd5("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

TEST_F(PaymentServerTest, UploadAcceptedWithEveryPictureSigned) {
    auto send = [&](const std::string& policy, const std::string& signature,
                    const std::vector<std::shared_ptr<RuvexPicDataModel>>& pictures) {
        auto request = Tool::upLoadPicWithSignatureWithPicData(policy, signature, pictures);
        std::shared_ptr<QuorinHttpRequest> done;
        // Both callbacks store the request, so the wait ends on success and on failure alike. They
        // write to a local variable, which is why the lambda waits before it returns.
        request->startAsynchronous([&](const auto& r) { done = r; }, [&](const auto& r) { done = r; });
        EXPECT_TRUE(platform::testing::waitFor([&] { return done != nullptr; }));
        return done;
    };
    const std::string policy = Tool::encodedPolicy(Tool::identityCardPolicy(2, "", ""));
    auto done = send(policy, Tool::policySignature(policy),
                     {picModel("\xFF\xD8one", "businessPic.png"), picModel("\xFF\xD8two", "identifyCorrectSide.png")});
    ASSERT_EQ(done->responseStatusCode(), 200);
    Value reply = Value::parse(done->responseString());
    const std::string code = reply["msg_cd"];
    EXPECT_EQ(code.substr(code.size() - 5), "00000") << reply.dump();
    ASSERT_EQ(server_->uploads().size(), 1u);
    auto upload = server_->uploads()[0];
    EXPECT_EQ(upload.filenames, (std::vector<std::string>{"businessPic.png", "identifyCorrectSide.png"}));
    EXPECT_EQ(upload.files.back(), "\xFF\xD8two");
    EXPECT_EQ(upload.policyJson[0]["ext-PIC_NUM"], "2");

    // This signature has the right form, 32 hex digits, but does not belong to the policy.
    done = send(policy, "0123456789abcdef0123456789abcdef", {picModel("x", "a.png"), picModel("y", "b.png")});
    EXPECT_EQ(Value::parse(done->responseString())["msg_cd"], "UPL00001");
    // Here the signature matches, yet the signed policy announces two pictures and only one is
    // sent; the server answers with the same code as for a wrong signature.
    done = send(policy, Tool::policySignature(policy), {picModel("x", "a.png")});  // the count says two
    EXPECT_EQ(Value::parse(done->responseString())["msg_cd"], "UPL00001");
}

TEST(PhotoUpload, TheServicesReplyIsAcceptedOnlyWithACodeEndingInFiveZeros) {
    struct Case {
        int status;
        const char* body;
        bool accepted;
        const char* message;
    };
    // Must outlive the loop, since the cases keep only the pointer from c_str().
    const std::string general = Tool::kUploadFailedText;
    // Acceptance needs status 200 and a JSON object whose msg_cd is a string ending in 00000.
    // "0000" is one zero short, the number 100000 has the right digits but the wrong type, and the
    // 301 reply fails despite a good code. A refusal shows the service's own msg_inf where the
    // cases supply one and the general text otherwise.
    for (const Case& c : {Case{200, R"({"msg_cd":"UPL00000","msg_inf":"好了"})", true, "好了"},
                          Case{200, R"({"msg_cd":"00000"})", true, ""},
                          Case{200, R"({"msg_cd":"0000","msg_inf":"短"})", false, "短"},
                          Case{200, R"({"msg_cd":"UPL00007","msg_inf":"太大"})", false, "太大"},
                          Case{200, R"({"msg_cd":100000})", false, general.c_str()},
                          Case{200, "[\"00000\"]", false, general.c_str()}, Case{200, "upload ok", false, general.c_str()},
                          Case{200, "", false, general.c_str()},
                          Case{301, R"({"msg_cd":"UPL00000"})", false, general.c_str()}, Case{0, "", false, general.c_str()}}) {
        const auto outcome = Tool::uploadOutcomeWithStatusCodeData(c.status, platform::toBytes(c.body));
        EXPECT_EQ(outcome.accepted, c.accepted) << c.status << " " << c.body;
        EXPECT_EQ(outcome.message, c.message) << c.status << " " << c.body;
    }
}

TEST_F(PaymentServerTest, TheUploadRouteChecksThePolicyKeysOfEachUse) {
    // Sends a correctly signed upload and returns the reason for refusal that the server noted for
    // it. The completion ignores status and data because the verdict is read from the server's
    // record, whose last entry belongs to this call.
    auto send = [&](const Value& policy, std::size_t pictures) {
        std::vector<std::shared_ptr<RuvexPicDataModel>> list;
        // A hex escape takes in every hex digit that follows. The j of jpeg ends it, but the
        // literals ending in a and b further down have to be split in two for the same reason.
        for (std::size_t i = 0; i < pictures; ++i) list.push_back(picModel("\xFF\xD8\xFFjpeg", "filename0.png"));
        bool done = false;
        Tool::startUploadWithPolicyPicturesCompletion(policy, list, [&](int, const Bytes&) { done = true; });
        EXPECT_TRUE(platform::testing::waitFor([&] { return done; }));
        return server_->uploads().back().refusal;
    };
    session_->strMobileNo = "13800138000";
    const Value feedback = Tool::feedbackPolicy(1, "卡住了");
    const Value identity = Tool::identityCardPolicy(1, "", "");
    // Both unchanged policies must pass first, so that each refusal below can be put down to the
    // altered key.
    EXPECT_EQ(send(feedback, 1), "");
    EXPECT_EQ(send(identity, 1), "");
    struct Case {
        const char* what;
        Value policy;
    };
    // Takes the policy by value and returns the changed copy, so the two base policies stay intact
    // for the next case. A null value removes the key, any other value replaces or adds it, and
    // calls can be nested to change several keys.
    auto with = [](Value policy, const std::string& key, const Value& value) {
        if (value.is_null()) policy.erase(key);
        else policy[key] = value;
        return policy;
    };
    for (const Case& c : {Case{"feedback without its text", with(feedback, "ext-QST_DESC", "")},
                          Case{"feedback without the number", with(feedback, "ext-MBL_NO", nullptr)},
                          Case{"feedback as an identity update", with(feedback, "ext-RST_AUTH_ID", "1")},
                          Case{"an unknown use", with(feedback, "ext-VALID_TYPE", "complaint")},
                          Case{"a name without the update", with(identity, "ext-CUS_NM", "张三")},
                          Case{"an update without the name", with(with(identity, "ext-RST_AUTH_ID", "1"), "ext-ID_NO", "1101")},
                          Case{"no timestamp", with(identity, "timestamp", nullptr)},
                          Case{"a timestamp with a fraction", with(identity, "timestamp", "1766832000.5")},
                          Case{"a number for a text", with(identity, "ext-PLAT", 4)}}) {
        EXPECT_NE(send(c.policy, 1), "") << c.what;
    }
    // Every picture repeats one policy.
    std::vector<std::shared_ptr<RuvexPicDataModel>> two{picModel("\xFF\xD8\xFF" "a", "a.png"), picModel("\xFF\xD8\xFF" "b", "b.png")};
    // Both policies announce two pictures and each gets its own valid signature, so neither the
    // count nor a signature can cause the refusal. They differ in the timestamp alone.
    const std::string first = Tool::encodedPolicy(with(identity, "ext-PIC_NUM", "2"));
    const std::string second = Tool::encodedPolicy(with(with(identity, "ext-PIC_NUM", "2"), "timestamp", "1"));
    Bytes body = Tool::setupRequestDataWithPicDatasWithSignaturePolocy({two[0]}, Tool::policySignature(first), first);
    // Removes the closing boundary, or the body would end after the first picture. The second body
    // opens with its own separator and can be appended as it is.
    body.resize(body.size() - std::string("\r\n--AaB03x--").size());
    const Bytes rest = Tool::setupRequestDataWithPicDatasWithSignaturePolocy({two[1]}, Tool::policySignature(second), second);
    body.insert(body.end(), rest.begin(), rest.end());
    auto request = std::make_shared<QuorinHttpRequest>(VeltoHttpRequest::serverOrigin() + "/upload/v0");
    request->setRequestMethod("POST");
    // The request is assembled by hand because the upload helper takes a single policy for all
    // pictures. The boundary named here has to match the one the body builder writes.
    request->addRequestHeader("Content-Type", "multipart/form-data; boundary=AaB03x");
    request->addRequestHeader("Content-Length", std::to_string(body.size()));
    request->setPostBody(body);
    bool done = false;
    request->startAsynchronous([&](const auto&) { done = true; }, [&](const auto&) { done = true; });
    ASSERT_TRUE(platform::testing::waitFor([&] { return done; }));
    EXPECT_EQ(server_->uploads().back().refusal, "the pictures carry different policies");
}
