#include <gtest/gtest.h>

#include "app/NSStringUtils.h"
#include "features/life-payments/transit-card/CardCompanyClient.h"
#include "features/life-payments/transit-card/ECardCommands.h"
#include "features/life-payments/transit-card/ECardText.h"
#include "features/life-payments/transit-card/LakalaPayRecordsViewController.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Value.h"
#include "platform/net/HttpClient.h"
#include "sandbox/SandboxCertificates.h"
#include "sandbox/cardcompany/CardCompanyStandIn.h"
#include "sandbox/cardcompany/TransitApplication.h"
#include "platform/testing/TestSupport.h"

using namespace platform;
using sandbox::CardCompanyStandIn;
using sandbox::TransitApplication;

namespace {

// The result is dereferenced unchecked, so pass only text that bytesOfHex can parse.
Bytes hex(const std::string& text) { return *ecardtext::bytesOfHex(text); }

// A card that answers each command from a table; anything else gets nothing.
ECardCommands::Transmit table(std::map<std::string, std::string> answers, std::vector<std::string>* sent = nullptr) {
    // The answers are copied into the function, but sent is a plain pointer, so the caller's list
    // must outlive it. Keys must be written just as hexOf prints them, in upper case.
    return [answers, sent](const Bytes& command) -> std::optional<Bytes> {
        const std::string c = ecardtext::hexOf(command);
        if (sent) sent->push_back(c);
        auto it = answers.find(c);
        // No value means that the card stayed silent, which differs from an answer holding an
        // error status.
        if (it == answers.end()) return std::nullopt;
        return hex(it->second);
    };
}

// Holds the application by reference, so it must outlive the function. Unlike the table, it
// carries state from one command to the next.
ECardCommands::Transmit on(TransitApplication& app) {
    return [&app](const Bytes& command) { return app.process(command); };
}

// 32 bytes, counting the two status bytes 9000. The serial is the four bytes from offset 12:
// 0001E240 is 123456.
const std::string kBinary = "3100571000010100" "31000001" "0001E240" "0102" "20160101" "000000000001" "0100" "9000";
// 58 bytes with the status: 30 zero bytes, 01, 11 zero bytes, the start and end dates, six zero
// bytes and 9000.
const std::string kSelect = std::string(60, '0') + "01" + std::string(22, '0') + "20160101" "20301231" + std::string(12, '0') + "9000";

TEST(TransitCard, CardReadTakesNumberDatesAndBalanceAndRefusesShortAnswers) {
    auto info = ECardCommands::readCardInfo(table({{"00B0850000", kBinary}, {"00A40000023F01", kSelect}, {"805C000204", "000186A09000"}}));
    ASSERT_TRUE(info);
    // The four bytes 31000001 are kept as hexadecimal, and the serial follows as eight decimal
    // digits, 00123456.
    EXPECT_EQ(info->cardCode, "3100000100123456");
    EXPECT_EQ(info->shownNumber(), "00123456");
    // The balance is turned from hexadecimal into decimal cents: 000186A0 is 100000, or 1000.00
    // yuan.
    EXPECT_EQ(info->balance, "00100000");
    EXPECT_EQ(info->effectiveDate, "20301231");
    EXPECT_EQ(info->startTime, "20160101");
    EXPECT_EQ(info->cardFlag, "01");
    EXPECT_EQ(info->rfu, "00");
    EXPECT_DOUBLE_EQ(info->balanceYuan(), 1000.0);

    // The length cases cut one byte, two hex digits, from a single answer and leave the others
    // whole, so the refusal comes from that answer. The serial 80000000 is 2147483648 unsigned,
    // which has ten digits.
    const struct {
        const char* what;
        std::map<std::string, std::string> answers;
    } refused[] = {
        {"31-byte READ BINARY", {{"00B0850000", kBinary.substr(2)}, {"00A40000023F01", kSelect}, {"805C000204", "000013889000"}}},
        {"57-byte SELECT", {{"00B0850000", kBinary}, {"00A40000023F01", kSelect.substr(2)}, {"805C000204", "000013889000"}}},
        {"5-byte GET BALANCE", {{"00B0850000", kBinary}, {"00A40000023F01", kSelect}, {"805C000204", "0013889000"}}},
        {"silent card", {}},
        // The serial read unsigned is above 99999999: no eight-digit number.
        {"serial 0x80000000", {{"00B0850000", kBinary.substr(0, 24) + "80000000" + kBinary.substr(32)}, {"00A40000023F01", kSelect}, {"805C000204", "000013889000"}}},
    };
    for (const auto& c : refused) EXPECT_FALSE(ECardCommands::readCardInfo(table(c.answers))) << c.what;

    // 32 bytes are enough, whatever the status word; 00 00 00 2A is the serial 42.
    auto small = ECardCommands::readCardInfo(table({{"00B0850000", kBinary.substr(0, 24) + "0000002A" + kBinary.substr(32, 28) + "6A82"},
                                                    {"00A40000023F01", kSelect}, {"805C000204", "000013889000"}}));
    // The status word 6A82 does not matter here, because the length decides. The balance 00001388
    // is 5000.
    ASSERT_TRUE(small);
    EXPECT_EQ(small->shownNumber(), "00000042");
    EXPECT_EQ(small->balance, "00005000");
}

TEST(TransitCard, RecordsStopAtTenAndAtTheFirstShortAnswer) {
    auto app = std::make_shared<TransitApplication>();
    // Twelve records are stored, so the stop at ten comes from the reader and not from the card
    // running out.
    for (int i = 0; i < 12; ++i) app->addRecord({i % 2 ? "02" : "06", 10000, "20170312", "093005"});
    const auto records = ECardCommands::readRecords(on(*app));
    ASSERT_EQ(records.size(), 10u);
    EXPECT_EQ(records[0].transactionMoney, "100.00");
    EXPECT_EQ(records[0].transactionDate, "20170312");
    EXPECT_EQ(records[0].transactionTime, "093005");
    // The third byte of the command is the record number: 0A is the tenth, and 0B would be an
    // eleventh.
    EXPECT_TRUE(app->received("00B20AC400"));
    EXPECT_FALSE(app->received("00B20BC400"));

    std::vector<std::string> sent;
    // In the first answer 00001388 is 5000 cents, shown as 50.00, and the next byte, 02, is the
    // type.
    const auto two = ECardCommands::readRecords(table({{"00B201C400", "0001000000000013880273000000000120170312093005" "9000"},
                                                       {"00B202C400", "00010000000000138802"}},  // short
                                                      &sent));
    ASSERT_EQ(two.size(), 1u);
    EXPECT_EQ(two[0].transactionMoney, "50.00");
    EXPECT_EQ(two[0].transactionType, "02");
    // The short second answer is dropped and ends the reading, so no third command goes out.
    EXPECT_EQ(sent.size(), 2u);
}

TEST(TransitCard, LoadPreparationVerifiesThenInitialisesAndCreditChecksMac2) {
    // After the header come 0B, eleven data bytes, then 10, a request for 16 bytes. The amount is
    // four bytes in hexadecimal cents: 10000 is 00002710, 5000 is 00001388.
    EXPECT_EQ(ECardCommands::initializeForLoad(10000), "805000020B010000271073000000000110");
    EXPECT_EQ(ECardCommands::initializeForLoad(5000), "805000020B010000138873000000000110");

    auto app = std::make_shared<TransitApplication>();
    app->setBalance(5000);
    auto card = ECardCommands::readCardInfo(on(*app));
    ASSERT_TRUE(card);
    auto entity = ECardCommands::prepareLoad(on(*app), Settings::shared().string("life.card_pin"), *card, "10000");
    ASSERT_TRUE(entity);
    EXPECT_EQ(entity->balance, "00005000");
    EXPECT_EQ(entity->transactionNo, "000007");
    // Four groups of eight decimal digits: zeros, the load of 10000 twice, and the balance of 5000
    // before the load.
    EXPECT_EQ(entity->amt, "00000000" "00010000" "00010000" "00005000");
    EXPECT_EQ(entity->ka, "0100");
    const auto commands = app->commands();
    // Without this check, size() - 2 would wrap around for a shorter list and index far outside
    // it.
    ASSERT_GE(commands.size(), 2u);
    EXPECT_EQ(commands[commands.size() - 2].substr(0, 10), "0020000002");
    EXPECT_EQ(commands.back(), "805000020B010000271073000000000110");

    // A wrong MAC2 is refused by the card: no TAC.
    EXPECT_FALSE(ECardCommands::credit(on(*app), "20170312093005", "00000000"));
    // The refused credit must leave the card's balance as it was.
    EXPECT_EQ(app->balance(), 5000u);

    // A wrong PIN stops before INITIALIZE FOR LOAD; a short "9000" answer gives no entity.
    const std::size_t before = app->commands().size();
    EXPECT_FALSE(ECardCommands::prepareLoad(on(*app), "0000", *card, "100"));
    // Exactly one more command was sent, the PIN check, so the load was never started on the card.
    EXPECT_EQ(app->commands().size(), before + 1);
    // With its status this answer is 16 bytes long, the number the command asks for, but only 14
    // of them are data. A length check that counted the status would let it through.
    app->answerWith("805000020B", std::string("000013880007010012345678ABCD9000"));  // 14 data bytes
    EXPECT_FALSE(ECardCommands::prepareLoad(on(*app), Settings::shared().string("life.card_pin"), *card, "100"));
    // Here the PIN is accepted, but the card is silent on the load command, and that gives no
    // entity either.
    EXPECT_FALSE(ECardCommands::prepareLoad(table({{"0020000002" + Settings::shared().string("life.card_pin"), "9000"}}),
                                            Settings::shared().string("life.card_pin"), *card, "100"));
}

TEST(TransitCard, RecordRowsNameTheKindAndTheTime) {
    ECardRecord record;
    // With an eight-character date the time is cut to hours and minutes, so 093005 becomes 0930.
    // The digits are not checked as a time: 9930 is shown as it is.
    record.transactionDate = "20170312";
    record.transactionTime = "093005";
    EXPECT_EQ(LakalaPayRecordsViewController::timeText(record), "20170312 0930");
    record.transactionTime = "9930";
    EXPECT_EQ(LakalaPayRecordsViewController::timeText(record), "20170312 9930");
    // A date of seven characters turns the shortening off: date and time are shown as they came.
    record.transactionDate = "2017031";
    record.transactionTime = "093005";
    EXPECT_EQ(LakalaPayRecordsViewController::timeText(record), "2017031 093005");
}

// ---- the card company's signature, end to end ----

class CardCompanyTest : public ::testing::Test {
protected:
    void SetUp() override {
        Settings::shared().set("net.extra_ca_file", sandbox::SandboxCertificates::shared().caFile().string());
        company.start();
        Settings::shared().set("life.card_company_origin", company.baseUrl());
    }
    void TearDown() override {
        company.stop();
        Settings::shared().clearOverrides();
    }
    // Sends and waits for the answer.
    Value call(const std::string& path, const CardCompanyClient::Params& params) {
        // The callback writes to these locals through references, so the method waits for it
        // before returning. After an error done is set as well, but the answer stays null.
        bool done = false;
        Value answer;
        CardCompanyClient::send(path, params, [&](const Value* json, const Error*) {
            if (json) answer = *json;
            done = true;
        });
        EXPECT_TRUE(platform::testing::waitFor([&] { return done; }));
        return answer;
    }
    CardCompanyStandIn company;
};

TEST_F(CardCompanyTest, SignatureJoinsTheValuesInKeyOrder) {
    // The address keeps its own order: channel, platform and time, then the caller's parameters as
    // given, with the sign last.
    const std::string url = CardCompanyClient::requestUrl(
        CardCompanyClient::kOrderPath, {{"cost", "50"}, {"phone", "13800000000"}, {"cardid", "3100000100123456"}}, "20170312093005");
    EXPECT_NE(url.find("?channel=vqk&platform=iOS&time=20170312093005&cost=50&phone=13800000000&cardid=3100000100123456&sign="),
              std::string::npos);
    // The sign is the last 32 characters, an MD5 in hexadecimal. It covers the values only, sorted
    // by key (cardid, channel, cost, phone, platform, time) and joined with "=;", with none after
    // the last.
    EXPECT_EQ(url.substr(url.size() - 32),
              NSStringUtils::md5("3100000100123456=;vqk=;50=;13800000000=;iOS=;20170312093005"));
    // Blank values keep their key but leave the signed text.
    EXPECT_EQ(CardCompanyClient::signParam(Value{{"tac", "AB"}, {"posseq", " "}, {"cardid", "1"}}), NSStringUtils::md5("1=;AB"));
    // The keys are given out of order on purpose. The values 1 to 5 show where cardid, cardseq,
    // orderid, posseq and tac land after sorting.
    EXPECT_EQ(CardCompanyClient::signParam(Value{{"time", "t"}, {"tac", "5"}, {"posseq", "4"}, {"platform", "iOS"},
                                                 {"orderid", "3"}, {"optype", "03"}, {"channel", "vqk"}, {"cardseq", "2"},
                                                 {"cardid", "1"}}),
              NSStringUtils::md5("1=;2=;vqk=;03=;3=;iOS=;4=;5=;t"));
}

TEST_F(CardCompanyTest, ValuesTravelPercentEncodedAndVerify) {
    const std::string card = "3100000100123456";
    // An id with &, = and a space would break up the query if it were sent without encoding.
    company.setNextOrderId("A&B=1 2");
    const Value order = call(CardCompanyClient::kOrderPath, {{"cost", "100"}, {"phone", "13800000000"}, {"cardid", card}});
    EXPECT_EQ(order.value("status", ""), "1");
    EXPECT_EQ(order.value("orderId", ""), "A&B=1 2");
    const Value list = call(CardCompanyClient::kApiPath, {{"optype", "04"}, {"cardid", card}, {"mobile", "13800000000"}});
    ASSERT_EQ(list.value("result", ""), "1");
    ASSERT_EQ(list["orders"].size(), 1u);
    EXPECT_EQ(list["orders"][0].value("orderid", ""), "A&B=1 2");
    // The order was placed for 100 yuan, and the list gives its cost in cents.
    EXPECT_EQ(list["orders"][0].value("cost", ""), "10000");
    // The revoke carries the id back; the stand-in checks keys, order and sign.
    const Value revoke = call(CardCompanyClient::kApiPath, {{"optype", "02"}, {"cardid", card}, {"cardseq", "000007"},
                                                            {"amt", std::string(32, '0')}, {"ka", "0100"}, {"rand", "00000000"},
                                                            {"mac1", "00000000"}, {"cardvaldate", "20301231"},
                                                            {"orderid", "A&B=1 2"}, {"posseq", ""}});
    EXPECT_EQ(revoke.value("result", ""), "1");
    for (const auto& r : company.received()) EXPECT_TRUE(r.accepted) << r.operation << ": " << r.refusal;
    // Looks at the raw query, because the decoded values would hide how they travelled: & as %26,
    // = as %3D and the space as %20.
    EXPECT_NE(company.received("02").at(0).rawQuery.find("orderid=A%26B%3D1%202"), std::string::npos);
    EXPECT_EQ(company.order("A&B=1 2")->state, CardCompanyStandIn::State::Revoked);
}

TEST_F(CardCompanyTest, AGetWithABodyOrAMalformedCardNumberIsRefused) {
    // The form the client sends, fetched by hand so that a body can ride along.
    auto fetch = [&](const std::string& card, const std::string& body) {
        HttpRequest request;
        // The client builds and signs the address, so apart from the card number and the body each
        // request has the form the client would send.
        request.url = CardCompanyClient::requestUrl(CardCompanyClient::kApiPath,
                                                    {{"optype", "04"}, {"cardid", card}, {"mobile", "13800000000"}});
        request.body = Bytes(body.begin(), body.end());
        return HttpClient::fetch(request);
    };
    // An empty refusal means that the request must be accepted. The bad numbers have 15, 17 or no
    // characters, a letter in the decimal half, or a G, which is not hexadecimal.
    const struct {
        std::string card, body, refusal;
    } cases[] = {
        {"3100000100123456", "", ""},
        {"3100AB0F00123456", "", ""},  // the first eight as the card file has them, hexadecimal
        {"3100000100123456", "cardid=3100000100123456", "a GET carries no body"},
        {"310000010012345", "", "malformed card number"},
        {"31000001001234567", "", "malformed card number"},
        {"31000001A0123456", "", "malformed card number"},  // the last eight are decimal
        {"3100G00100123456", "", "malformed card number"},
        {"", "", "malformed card number"},
    };
    for (const auto& c : cases) {
        const auto result = fetch(c.card, c.body);
        // ok() means that an answer arrived. A 400 counts as one, so the status is checked
        // separately.
        ASSERT_TRUE(result.ok()) << c.card;
        const auto requests = company.received();
        ASSERT_FALSE(requests.empty());
        // Requests pile up over the loop, so the last one belongs to this case.
        EXPECT_EQ(requests.back().refusal, c.refusal) << c.card << " " << c.body;
        EXPECT_EQ(result.response->status, c.refusal.empty() ? 200 : 400) << c.card;
        if (!c.refusal.empty()) {
            EXPECT_EQ(Value::parse(result.response->text()).value("desc", ""), c.refusal) << c.card;
        }
    }
}

}  // namespace
