#pragma once
// The utility bills the life tab queries and pays, one row a kind. A kind's
// name is what the field "type" of its messages, its saved accounts and its
// payment records carries, and its life module's id; its row holds all that
// the screens, the user's stored histories, the sandbox's message port and the tests
// over the table know of it. A new kind is a new row, its texts in the string
// tables, its pictures in resources/ and its cases in the sandbox's fixtures.
#include <cstddef>
#include <string_view>

namespace billkinds {

// The messages that carry the kind in their field "type".
struct Messages {
    const char* companies;  // the companies of the kind, by the message port
    const char* bill;       // an account's bill, by the message port
    const char* order;      // the payment order, as plain JSON
};

// Keys of the string table; "" where the kind shows none.
struct Texts {
    const char* title;          // the query's and the bill's title
    const char* numberLabel;    // the account number's caption on the query
    const char* placeholder;    // the account number's placeholder
    const char* wrongNumber;    // the refusal of a number not of its digits
    const char* savedAccounts;  // the caption over the saved accounts of the kind
    const char* consumption;    // the water and gas bill's caption of the month's use
    const char* recordFee;      // a payment record's "%@月…费"
    const char* carouselTip;    // the life home's built-in tip
};

struct BillKind {
    const char* name;
    int costType;      // the utility query's cost type, from 1
    int carouselSlot;  // the place of its built-in tip on the life home, from 0
    Messages messages;
    Texts texts;
    // Pictures of resources/.
    const char* recordPicture;    // a payment record's row icon
    const char* carouselPicture;  // the life home's built-in tip
    const char* historyKey;  // the user-defaults key of the account numbers queried before, "/" between them
    const char* billScreen;  // the class of its bill screen
    // The service's own note on a paid bill's record (its text, not a key:
    // the sandbox's message port writes it as the service does).
    const char* paidNote;
    // The life home hands the kind to the query screen as exchange JSON
    // (and so under the kind's own title, not the module's name).
    bool homeOpensByExchange;
    bool oneCompanyForProvince;  // one company serves every city
    std::size_t accountDigits;   // the account number's digits, 0: any
    bool paysWithNothingOwed;    // paying ahead is allowed when nothing is owed
};

inline constexpr Messages kUtilityMessages{"3.1.1", "3.2.1", "chargeWaterElectronicGasAccount"};

inline constexpr BillKind kBillKinds[] = {
    {.name = "water",
     .costType = 1,
     .carouselSlot = 2,
     .messages = kUtilityMessages,
     .texts = {.title = "life_module_jsf",
               .numberLabel = "life_payment_account_id",
               .placeholder = "life_check_paper_bill",
               .wrongNumber = "",
               .savedAccounts = "life_saved_water_account",
               .consumption = "life_month_water_consumption",
               .recordFee = "water_fee",
               .carouselTip = "life_top_water_tips"},
     .recordPicture = "5_水",
     .carouselPicture = "3_水费_bg",
     .historyKey = "waterHistory",
     .billScreen = "CostViewController",
     .paidNote = "水费将在24小时内到账。",
     .homeOpensByExchange = true,
     .oneCompanyForProvince = false,
     .accountDigits = 0,
     .paysWithNothingOwed = false},
    {.name = "electronic",
     .costType = 2,
     .carouselSlot = 0,
     .messages = kUtilityMessages,
     .texts = {.title = "life_module_jdf",
               .numberLabel = "life_electronic_account",
               .placeholder = "life_check_paper_bill_and_call",
               .wrongNumber = "life_account_10_number",
               .savedAccounts = "life_saved_electronic_account",
               .consumption = "",
               .recordFee = "eletricity_fee",
               .carouselTip = "life_top_electronic_tips"},
     .recordPicture = "5_电表",
     .carouselPicture = "3_电费_bg",
     .historyKey = "electronicHistory",
     .billScreen = "ElectronicDetailViewController",
     .paidNote = "电费将在24小时内到账。",
     .homeOpensByExchange = false,
     .oneCompanyForProvince = true,
     .accountDigits = 10,
     .paysWithNothingOwed = true},
    {.name = "gas",
     .costType = 3,
     .carouselSlot = 1,
     .messages = kUtilityMessages,
     .texts = {.title = "life_module_jmqf",
               .numberLabel = "life_user_account_id",
               .placeholder = "life_input_bill_num",
               .wrongNumber = "",
               .savedAccounts = "life_saved_gas_account",
               .consumption = "life_month_gas_consumption",
               .recordFee = "gas_fee",
               .carouselTip = "life_top_gas_tips"},
     .recordPicture = "5_燃气",
     .carouselPicture = "3_燃气费_bg",
     .historyKey = "gasHistory",
     .billScreen = "CostViewController",
     .paidNote = "燃气费将在24小时内到账。",
     .homeOpensByExchange = false,
     .oneCompanyForProvince = false,
     .accountDigits = 0,
     .paysWithNothingOwed = false},
};

// The kind of that name, or nothing.
constexpr const BillKind* named(std::string_view name) {
    for (const auto& kind : kBillKinds)
        if (name == kind.name) return &kind;
    return nullptr;
}

constexpr const BillKind* ofCostType(int costType) {
    for (const auto& kind : kBillKinds)
        if (kind.costType == costType) return &kind;
    return nullptr;
}

// The kind's messages; for no kind, the utilities' own.
constexpr const Messages& messagesOf(const BillKind* kind) { return kind ? kind->messages : kUtilityMessages; }

// The kind whose built-in tip stands at that place, or nothing.
constexpr const BillKind* inCarouselSlot(long slot) {
    for (const auto& kind : kBillKinds)
        if (kind.carouselSlot == slot) return &kind;
    return nullptr;
}

}  // namespace billkinds
