#include "RuvexSession/TrainSession.h"

#include "RuvexSession/KolnexChannel.h"
#include "platform/foundation/Settings.h"

namespace {

using E = KolnexChannel::Elements;

std::string trainBody(const E& elements) { return KolnexChannel::body(elements); }
constexpr auto trainMacKey = KolnexChannel::macKey;

}  // namespace

// Its serial numbers are counted apart from the traffic channel's.
TrainSession::TrainSession()
    : KolnexSession("KOLNEX", platform::Settings::shared().string("wallet.kolnex_train_password"),
                    platform::Settings::shared().string("wallet.kolnex_url"), "火车票") {}

std::string TrainSession::getHeaderMd5Source(const std::string& funId, const std::string& macKey) {
    return head(
        funId,
        [&](const std::string& serial, const std::string& timestamp) { return serial + timestamp + macKey + CHANNAL_PWD; },
        {{"VERSION", VERSION}});
}

std::optional<TrainResponse> TrainSession::request(const std::string& funId, const std::string& bodyText,
                                                   const std::string& macKey) {
    return sendTrafficOffencesRequest(KolnexChannel::requestText(getHeaderMd5Source(funId, macKey), bodyText), funId);
}

std::optional<TrainResponse> TrainSession::QUERY_TICKETFROM_STATIONARRIVE_STATIONBATCH_IDINDEXCOUNT_EACH_PAGECONDITIONS(
    const KolnexText& TRAVEL_TIME, const KolnexText& FROM_STATION, const KolnexText& ARRIVE_STATION,
    const KolnexText& BATCH_ID, const KolnexText& INDEX, const KolnexText& COUNT_EACH_PAGE,
    const KolnexText& CONDITIONS) {
    return request("QUERY_TICKET",
                   trainBody({{"TRAVEL_TIME", TRAVEL_TIME}, {"FROM_STATION", FROM_STATION}, {"ARRIVE_STATION", ARRIVE_STATION},
                         {"BATCH_ID", BATCH_ID}, {"INDEX", INDEX}, {"COUNT_EACH_PAGE", COUNT_EACH_PAGE},
                         {"CONDITIONS", CONDITIONS}}),
                   trainMacKey(FROM_STATION) + trainMacKey(ARRIVE_STATION));
}

std::optional<TrainResponse> TrainSession::
    CREATE_ORDERBX_INVOICEBX_INVOICE_ADDRESSBX_INVOICE_PHONEBX_INVOICE_RECEIVERBX_INVOICE_ZIPCODELINK_ADDRESSLINK_MAILLINK_NAMELINK_PHONESEAT_TYPETRAIN_IDWZ_EXTMOBILE_NOUSER_IDORDER_ID_CHANNAL(
        const KolnexText& BOOK_DETAIL_LIST, const KolnexText& BX_INVOICE, const KolnexText& BX_INVOICE_ADDRESS,
        const KolnexText& BX_INVOICE_PHONE, const KolnexText& BX_INVOICE_RECEIVER, const KolnexText& BX_INVOICE_ZIPCODE,
        const KolnexText& LINK_ADDRESS, const KolnexText& LINK_MAIL, const KolnexText& LINK_NAME,
        const KolnexText& LINK_PHONE, const KolnexText& SEAT_TYPE, const KolnexText& TRAIN_ID,
        const KolnexText& WZ_EXT, const KolnexText& MOBILE_NO, const KolnexText& USER_ID,
        const KolnexText& ORDER_ID_CHANNAL) {
    return request("CREATE_ORDER",
                   trainBody({{"BOOK_DETAIL_LIST", BOOK_DETAIL_LIST},
                         {"BX_INVOICE", BX_INVOICE},
                         {"BX_INVOICE_ADDRESS", BX_INVOICE_ADDRESS},
                         {"BX_INVOICE_PHONE", BX_INVOICE_PHONE},
                         {"BX_INVOICE_RECEIVER", BX_INVOICE_RECEIVER},
                         {"BX_INVOICE_ZIPCODE", BX_INVOICE_ZIPCODE},
                         {"LINK_ADDRESS", LINK_ADDRESS},
                         {"LINK_MAIL", LINK_MAIL},
                         {"LINK_NAME", LINK_NAME},
                         {"LINK_PHONE", LINK_PHONE},
                         {"SEAT_TYPE", SEAT_TYPE},
                         {"TRAIN_ID", TRAIN_ID},
                         {"WZ_EXT", WZ_EXT},
                         {"MOBILE_NO", MOBILE_NO},
                         {"USER_ID", USER_ID},
                         {"ORDER_ID_CHANNAL", ORDER_ID_CHANNAL}}),
                   trainMacKey(TRAIN_ID));
}

std::optional<TrainResponse>
TrainSession::CREATE_ORDERBX_INVOICELINK_NAMELINK_PHONESEAT_TYPETRAIN_IDWZ_EXTMOBILE_NOUSER_IDORDER_ID_CHANNAL(
    const KolnexText& BOOK_DETAIL_LIST, const KolnexText& BX_INVOICE, const KolnexText& LINK_NAME,
    const KolnexText& LINK_PHONE, const KolnexText& SEAT_TYPE, const KolnexText& TRAIN_ID, const KolnexText& WZ_EXT,
    const KolnexText& MOBILE_NO, const KolnexText& USER_ID, const KolnexText& ORDER_ID_CHANNAL) {
    return request("CREATE_ORDER",
                   trainBody({{"BOOK_DETAIL_LIST", BOOK_DETAIL_LIST},
                         {"BX_INVOICE", BX_INVOICE},
                         {"LINK_NAME", LINK_NAME},
                         {"LINK_PHONE", LINK_PHONE},
                         {"SEAT_TYPE", SEAT_TYPE},
                         {"TRAIN_ID", TRAIN_ID},
                         {"WZ_EXT", WZ_EXT},
                         {"MOBILE_NO", MOBILE_NO},
                         {"USER_ID", USER_ID},
                         {"ORDER_ID_CHANNAL", ORDER_ID_CHANNAL}}),
                   trainMacKey(TRAIN_ID));
}

std::optional<TrainResponse> TrainSession::PAY_ORDERORDER_IDORDER_ID_CHANNAL(const KolnexText& CALLBACK_URL,
                                                                            const KolnexText& ORDER_ID,
                                                                            const KolnexText& ORDER_ID_CHANNAL) {
    // The key takes ORDER_ID before CALLBACK_URL, the reverse of the BODY.
    return request("PAY_ORDER",
                   trainBody({{"CALLBACK_URL", CALLBACK_URL}, {"ORDER_ID", ORDER_ID}, {"ORDER_ID_CHANNAL", ORDER_ID_CHANNAL}}),
                   trainMacKey(ORDER_ID) + trainMacKey(CALLBACK_URL));
}

std::optional<TrainResponse> TrainSession::QUERY_ORDERORDER_ID(const KolnexText& ORDER_ID_CHANNAL,
                                                               const KolnexText& ORDER_ID) {
    return request("QUERY_ORDER", trainBody({{"ORDER_ID_CHANNAL", ORDER_ID_CHANNAL}, {"ORDER_ID", ORDER_ID}}), trainMacKey(ORDER_ID));
}

std::optional<TrainResponse> TrainSession::CANCEL_ORDERORDER_ID(const KolnexText& ORDER_ID_CHANNAL,
                                                                const KolnexText& ORDER_ID) {
    return request("CANCEL_ORDER", trainBody({{"ORDER_ID_CHANNAL", ORDER_ID_CHANNAL}, {"ORDER_ID", ORDER_ID}}), trainMacKey(ORDER_ID));
}

std::optional<TrainResponse>
TrainSession::ORDER_REFUNDORDER_ID_CHANNALREQUEST_ID_CHANNALORDER_IDREFUND_TYPEREFUNDINFOSREQUEST_ID(
    const KolnexText& COMMENT, const KolnexText& ORDER_ID_CHANNAL, const KolnexText& REQUEST_ID_CHANNAL,
    const KolnexText& ORDER_ID, const KolnexText& REFUND_TYPE, const KolnexText& REFUNDINFOS,
    const KolnexText& REQUEST_ID) {
    return request("ORDER_REFUND",
                   trainBody({{"COMMENT", COMMENT}, {"ORDER_ID_CHANNAL", ORDER_ID_CHANNAL},
                         {"REQUEST_ID_CHANNAL", REQUEST_ID_CHANNAL}, {"ORDER_ID", ORDER_ID},
                         {"REFUND_TYPE", REFUND_TYPE}, {"REFUNDINFOS", REFUNDINFOS}}),
                   trainMacKey(ORDER_ID) + trainMacKey(REQUEST_ID));
}

std::optional<TrainResponse>
TrainSession::ORDER_RESULTS_NOTIFICATIONSTATUSFAIL_REASONOUT_TICKET_TIMEOUT_TICKET_BILLNO(
    const KolnexText& ORDER_ID, const KolnexText& STATUS, const KolnexText& FAIL_REASON,
    const KolnexText& OUT_TICKET_TIME, const KolnexText& OUT_TICKET_BILLNO) {
    return request("ORDER_RESULTS_NOTIFICATION",
                   trainBody({{"ORDER_ID", ORDER_ID}, {"STATUS", STATUS}, {"FAIL_REASON", FAIL_REASON},
                         {"OUT_TICKET_TIME", OUT_TICKET_TIME}, {"OUT_TICKET_BILLNO", OUT_TICKET_BILLNO}}),
                   trainMacKey(ORDER_ID) + trainMacKey(OUT_TICKET_BILLNO));
}

std::optional<TrainResponse> TrainSession::
    REFUND_RESULTS_NOTIFICATIONREQUEST_ID_CHANNALORDER_ID_CHANNALORDER_IDSTATUSREFUND_TOTAL_AMOUNTORDER_USERINFOS(
        const KolnexText& REQUEST_ID, const KolnexText& REQUEST_ID_CHANNAL, const KolnexText& ORDER_ID_CHANNAL,
        const KolnexText& ORDER_ID, const KolnexText& STATUS, const KolnexText& REFUND_TOTAL_AMOUNT,
        const KolnexText& ORDER_USERINFOS) {
    return request("REFUND_RESULTS_NOTIFICATION",
                   trainBody({{"REQUEST_ID", REQUEST_ID}, {"REQUEST_ID_CHANNAL", REQUEST_ID_CHANNAL},
                         {"ORDER_ID_CHANNAL", ORDER_ID_CHANNAL}, {"ORDER_ID", ORDER_ID}, {"STATUS", STATUS},
                         {"REFUND_TOTAL_AMOUNT", REFUND_TOTAL_AMOUNT}, {"ORDER_USERINFOS", ORDER_USERINFOS}}),
                   trainMacKey(REQUEST_ID) + trainMacKey(ORDER_ID));
}

std::optional<TrainResponse> TrainSession::QUERY_VIA_STATION_INFORMATIONSPARE_PRO1SPARE_PRO2(
    const KolnexText& TRAIN_CODE, const KolnexText& SPARE_PRO1, const KolnexText& SPARE_PRO2) {
    return request("QUERY_VIA_STATION_INFORMATION",
                   trainBody({{"TRAIN_CODE", TRAIN_CODE}, {"SPARE_PRO1", SPARE_PRO1}, {"SPARE_PRO2", SPARE_PRO2}}),
                   trainMacKey(TRAIN_CODE));
}

std::optional<TrainResponse> TrainSession::QUERY_CITYS(const KolnexText& version) {
    return request("QUERY_CITYS", trainBody({{"VERSION", version}}), "");
}

std::optional<TrainResponse> TrainSession::PASSENGERS_MANAGEMOBILETYPEPASSENGERS_IDIDS_TYPETICKET_TYPEUSER_IDSUSER_NAME(
    const KolnexText& USER_ID, const KolnexText& MOBILE, const KolnexText& TYPE, const KolnexText& PASSENGERS_ID,
    const KolnexText& IDS_TYPE, const KolnexText& TICKET_TYPE, const KolnexText& USER_IDS,
    const KolnexText& USER_NAME) {
    return request("PASSENGERS_MANAGE",
                   trainBody({{"USER_ID", USER_ID}, {"MOBILE", MOBILE}, {"TYPE", TYPE}, {"PASSENGERS_ID", PASSENGERS_ID},
                         {"IDS_TYPE", IDS_TYPE}, {"TICKET_TYPE", TICKET_TYPE}, {"USER_IDS", USER_IDS},
                         {"USER_NAME", USER_NAME}}),
                   "");
}

std::optional<TrainResponse> TrainSession::PASSENGERS_QUERYMOBILE(const KolnexText& USER_ID, const KolnexText& MOBILE) {
    return request("PASSENGERS_QUERY", trainBody({{"USER_ID", USER_ID}, {"MOBILE", MOBILE}}), "");
}

std::optional<TrainResponse> TrainSession::CONTACTS_MANAGEMOBILETYPECONTACTS_IDLINK_ADDRESSLINK_MAILLINK_NAMELINK_PHONE(
    const KolnexText& USER_ID, const KolnexText& MOBILE, const KolnexText& TYPE, const KolnexText& CONTACTS_ID,
    const KolnexText& LINK_ADDRESS, const KolnexText& LINK_MAIL, const KolnexText& LINK_NAME,
    const KolnexText& LINK_PHONE) {
    return request("CONTACTS_MANAGE",
                   trainBody({{"USER_ID", USER_ID}, {"MOBILE", MOBILE}, {"TYPE", TYPE}, {"CONTACTS_ID", CONTACTS_ID},
                         {"LINK_ADDRESS", LINK_ADDRESS}, {"LINK_MAIL", LINK_MAIL}, {"LINK_NAME", LINK_NAME},
                         {"LINK_PHONE", LINK_PHONE}}),
                   "");
}

std::optional<TrainResponse> TrainSession::CONTACTS_QUERYMOBILE(const KolnexText& USER_ID, const KolnexText& MOBILE) {
    return request("CONTACTS_QUERY", trainBody({{"USER_ID", USER_ID}, {"MOBILE", MOBILE}}), "");
}

std::optional<TrainResponse> TrainSession::HISTORY_ORDERSMOBILE(const KolnexText& USER_ID, const KolnexText& MOBILE) {
    return request("HISTORY_ORDERS", trainBody({{"USER_ID", USER_ID}, {"MOBILE", MOBILE}}), "");
}

std::optional<TrainResponse> TrainSession::ORDER_DETAILMOBILEORDER_ID(const KolnexText& USER_ID,
                                                                      const KolnexText& MOBILE,
                                                                      const KolnexText& ORDER_ID) {
    return request("ORDER_DETAIL", trainBody({{"USER_ID", USER_ID}, {"MOBILE", MOBILE}, {"ORDER_ID", ORDER_ID}}), "");
}
