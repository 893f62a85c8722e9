/*
 * Declares the train platform's requests: ticket search, orders and their payment, refunds, result
 * notices, and the passengers and contacts a user keeps. A public method takes its values as
 * KolnexText and gives back an optional TrainResponse, and the private request() takes what such a
 * method has to supply: function id, body and MAC key. The serial number, time stamp and password
 * join that key in the MAC. The calls keep no order among themselves here; what links them is the
 * ids passed in, such as ORDER_ID.
 */
#pragma once
// The partner platform's train-ticket requests over the KOLNEX channel, built
// as the traffic-offence requests are, with VERSION in the HEAD and one MAC
// form (serial number, time stamp, key, password). Blocking; never on the
// main thread; nothing when no reply came or it had no HEAD.
#include <optional>
#include <string>

#include "RuvexSession/KolnexChannel.h"
#include "RuvexSession/TrainResponse.h"

// The template argument fixes the reply type of the channel code it inherits. Train requests draw
// their serial numbers from a counter of their own: with a traffic request sent in between, two
// train requests still carry n and n + 1.
class TrainSession : public KolnexSession<TrainResponse> {
public:
    TrainSession();

    // Text for the HEAD, which a caller may replace. It is separate from the VERSION that
    // QUERY_CITYS puts in its BODY: one request can carry 1.0.0 in the HEAD and 6 in the BODY.
    std::string VERSION = "1.0.0";

    // The long names are the operation followed by its parameters from the second on, so the
    // first, here TRAVEL_TIME, is missing from the name. The parameters share one type, so swapped
    // arguments still compile; go by the declaration.
    std::optional<TrainResponse> QUERY_TICKETFROM_STATIONARRIVE_STATIONBATCH_IDINDEXCOUNT_EACH_PAGECONDITIONS(
        const KolnexText& TRAVEL_TIME, const KolnexText& FROM_STATION, const KolnexText& ARRIVE_STATION,
        const KolnexText& BATCH_ID, const KolnexText& INDEX, const KolnexText& COUNT_EACH_PAGE,
        const KolnexText& CONDITIONS);
    // Takes sixteen values where the short form below takes ten. The six it adds are the invoice's
    // address, phone, receiver and zip code, and the contact's address and mail.
    std::optional<TrainResponse>
    CREATE_ORDERBX_INVOICEBX_INVOICE_ADDRESSBX_INVOICE_PHONEBX_INVOICE_RECEIVERBX_INVOICE_ZIPCODELINK_ADDRESSLINK_MAILLINK_NAMELINK_PHONESEAT_TYPETRAIN_IDWZ_EXTMOBILE_NOUSER_IDORDER_ID_CHANNAL(
        const KolnexText& BOOK_DETAIL_LIST, const KolnexText& BX_INVOICE, const KolnexText& BX_INVOICE_ADDRESS,
        const KolnexText& BX_INVOICE_PHONE, const KolnexText& BX_INVOICE_RECEIVER, const KolnexText& BX_INVOICE_ZIPCODE,
        const KolnexText& LINK_ADDRESS, const KolnexText& LINK_MAIL, const KolnexText& LINK_NAME,
        const KolnexText& LINK_PHONE, const KolnexText& SEAT_TYPE, const KolnexText& TRAIN_ID,
        const KolnexText& WZ_EXT, const KolnexText& MOBILE_NO, const KolnexText& USER_ID,
        const KolnexText& ORDER_ID_CHANNAL);
    // The short order form, without invoice address and contact address or mail.
    std::optional<TrainResponse> CREATE_ORDERBX_INVOICELINK_NAMELINK_PHONESEAT_TYPETRAIN_IDWZ_EXTMOBILE_NOUSER_IDORDER_ID_CHANNAL(
        const KolnexText& BOOK_DETAIL_LIST, const KolnexText& BX_INVOICE, const KolnexText& LINK_NAME,
        const KolnexText& LINK_PHONE, const KolnexText& SEAT_TYPE, const KolnexText& TRAIN_ID,
        const KolnexText& WZ_EXT, const KolnexText& MOBILE_NO, const KolnexText& USER_ID,
        const KolnexText& ORDER_ID_CHANNAL);
    std::optional<TrainResponse> PAY_ORDERORDER_IDORDER_ID_CHANNAL(const KolnexText& CALLBACK_URL,
                                                                  const KolnexText& ORDER_ID,
                                                                  const KolnexText& ORDER_ID_CHANNAL);
    // The channel's order id comes first here and in CANCEL_ORDER, while PAY_ORDER takes ORDER_ID
    // first.
    std::optional<TrainResponse> QUERY_ORDERORDER_ID(const KolnexText& ORDER_ID_CHANNAL, const KolnexText& ORDER_ID);
    std::optional<TrainResponse> CANCEL_ORDERORDER_ID(const KolnexText& ORDER_ID_CHANNAL, const KolnexText& ORDER_ID);
    // REQUEST_ID enters the MAC only.
    std::optional<TrainResponse> ORDER_REFUNDORDER_ID_CHANNALREQUEST_ID_CHANNALORDER_IDREFUND_TYPEREFUNDINFOSREQUEST_ID(
        const KolnexText& COMMENT, const KolnexText& ORDER_ID_CHANNAL, const KolnexText& REQUEST_ID_CHANNAL,
        const KolnexText& ORDER_ID, const KolnexText& REFUND_TYPE, const KolnexText& REFUNDINFOS,
        const KolnexText& REQUEST_ID);
    std::optional<TrainResponse> ORDER_RESULTS_NOTIFICATIONSTATUSFAIL_REASONOUT_TICKET_TIMEOUT_TICKET_BILLNO(
        const KolnexText& ORDER_ID, const KolnexText& STATUS, const KolnexText& FAIL_REASON,
        const KolnexText& OUT_TICKET_TIME, const KolnexText& OUT_TICKET_BILLNO);
    // REQUEST_ID leads the parameters here, but in ORDER_REFUND it comes last.
    std::optional<TrainResponse>
    REFUND_RESULTS_NOTIFICATIONREQUEST_ID_CHANNALORDER_ID_CHANNALORDER_IDSTATUSREFUND_TOTAL_AMOUNTORDER_USERINFOS(
        const KolnexText& REQUEST_ID, const KolnexText& REQUEST_ID_CHANNAL, const KolnexText& ORDER_ID_CHANNAL,
        const KolnexText& ORDER_ID, const KolnexText& STATUS, const KolnexText& REFUND_TOTAL_AMOUNT,
        const KolnexText& ORDER_USERINFOS);
    std::optional<TrainResponse> QUERY_VIA_STATION_INFORMATIONSPARE_PRO1SPARE_PRO2(const KolnexText& TRAIN_CODE,
                                                                                 const KolnexText& SPARE_PRO1,
                                                                                 const KolnexText& SPARE_PRO2);
    // `version`: the city list's version, not the session's.
    std::optional<TrainResponse> QUERY_CITYS(const KolnexText& version);
    // USER_ID, the first value, and USER_IDS, the seventh, differ by one letter and are separate
    // values.
    std::optional<TrainResponse> PASSENGERS_MANAGEMOBILETYPEPASSENGERS_IDIDS_TYPETICKET_TYPEUSER_IDSUSER_NAME(
        const KolnexText& USER_ID, const KolnexText& MOBILE, const KolnexText& TYPE, const KolnexText& PASSENGERS_ID,
        const KolnexText& IDS_TYPE, const KolnexText& TICKET_TYPE, const KolnexText& USER_IDS,
        const KolnexText& USER_NAME);
    std::optional<TrainResponse> PASSENGERS_QUERYMOBILE(const KolnexText& USER_ID, const KolnexText& MOBILE);
    std::optional<TrainResponse> CONTACTS_MANAGEMOBILETYPECONTACTS_IDLINK_ADDRESSLINK_MAILLINK_NAMELINK_PHONE(
        const KolnexText& USER_ID, const KolnexText& MOBILE, const KolnexText& TYPE, const KolnexText& CONTACTS_ID,
        const KolnexText& LINK_ADDRESS, const KolnexText& LINK_MAIL, const KolnexText& LINK_NAME,
        const KolnexText& LINK_PHONE);
    std::optional<TrainResponse> CONTACTS_QUERYMOBILE(const KolnexText& USER_ID, const KolnexText& MOBILE);
    std::optional<TrainResponse> HISTORY_ORDERSMOBILE(const KolnexText& USER_ID, const KolnexText& MOBILE);
    std::optional<TrainResponse> ORDER_DETAILMOBILEORDER_ID(const KolnexText& USER_ID, const KolnexText& MOBILE,
                                                            const KolnexText& ORDER_ID);

    std::string getHeaderMd5Source(const std::string& funId, const std::string& macKey);

private:
    // Body and MAC key are passed apart because they need not hold the same values: ORDER_REFUND's
    // REQUEST_ID is in the MAC and not in the body, QUERY_CITYS's version in the body and not in
    // the MAC.
    std::optional<TrainResponse> request(const std::string& funId, const std::string& body, const std::string& macKey);
};
