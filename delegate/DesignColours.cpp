/*
 * Turns two fixed tables into declarations for the platform's layout check: text and background
 * colour pairs tied to the screens that draw them, and pictures that are flat on purpose. The
 * tables are compile-time constants private to this source file, and a single function walks them
 * in order, first the colours, then the pictures. On the way each packed colour is split into its
 * three channels and each blank-separated screen list is cut into separate names. Nothing is
 * checked, returned or kept here, so a mistyped colour, class name or picture name passes through
 * silently. A new exception therefore needs only a new table row.
 */
#include "delegate/DesignColours.h"

#include <sstream>
#include <string>
#include <vector>

#include "platform/ui/LayoutCheck.h"

using platform::Color;

namespace {
// Unpacks a colour written as 0xRRGGBB. Shifting by 16 and 8 brings red and green down to the
// lowest byte, and the mask cuts off whatever lies above it: 0x0091EA gives red 0x00, green 0x91
// and blue 0xEA, that is 0, 145, 234. Bits above the lowest 24 are dropped, so an alpha byte put
// in front would be lost without notice.
Color hex(unsigned rgb) { return Color::rgb((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

// One row of the colour table. Rows are filled by position, so the order of the fields is part of
// the table's format: moving a field means rewriting the rows. The members are plain numbers and
// pointers to literals, which lets the whole table be constexpr and need no construction at
// start-up.
struct Given {
    // Text comes first, then the ground it stands on. Both have the same type, so a swapped pair
    // still compiles and declares the opposite case. White on 0x0091EA and 0x0091EA on white are
    // two separate rows with different screens, and one doesn't stand in for the other.
    unsigned text, background;
    // Handed on word for word as the reason for the exception; nothing in this file chooses or
    // compares by it. If the comma after it were left out, the compiler would join it to the
    // screen list and leave the last field null.
    const char* why;
    // Must not be null, because a string stream is built from it. Long lists are written as
    // several adjacent literals that the compiler joins with nothing in between, so each piece
    // except the last has to end in a blank. Without it, "WeizhangNewViewController" and the
    // following "BusinessShakeViewController" would become one long name, and neither screen would
    // be declared for that row.
    const char* screens;  // the class names of the screens that draw it, blank-separated
};

// Each pair as the design draws it: the text's colour, what it stands on, and
// the screens it is drawn on; the same colours elsewhere are judged as any other.
constexpr Given kGiven[] = {
    // The brand blue.
    {0xFFFFFF, 0x0091EA, "white titles on the brand blue of the bars, tabs and main buttons",
     "AnnualInspectionViewController BaseSendSmsCodeViewController BusViewController WeizhangNewViewController "
     "BusinessShakeViewController CarManagerViewController CarShopIndexViewController "
     "CheckStationDetailViewController CostViewController ElectronicDetailViewController "
     "FvnWebViewController GalleryViewController LakalaChargeViewController MissionMain2ViewController "
     "MyNavigationController NetTestViewController NetTestingViewController NimbraContactViewController "
     "NimbraSpaceEnlargeController ONetComunicationViewController OfflineWeizhangViewController "
     "OrderVerifyViewController PelixLoginNewViewController PetrolChargeViewController "
     "PublicFundQueryViewController PublicFundResultViewController SafeCertiViewController "
     "SheBaoMainViewController ShuiDianQiQueryNewViewController TongxinNewViewController "
     "TovixAddPersonViewController WeizhangDetailViewController WuyeQueryViewController "
     "WuyeResultViewController ZQVMainViewController ZQVModifyBalanceViewController ZQVOpenViewController"},
    {0x0091EA, 0xFFFFFF, "the brand blue of links, tabs and highlighted values on white",
     "AboutViewController BusinessShakeListViewController BusinessShakeViewController "
     "CheckStationDetailViewController CheckStationOrderedDetailViewController "
     "ElectronicDetailViewController JinbiRecordNewViewController LifeAccountPicker "
     "OfflineWeizhangDetailViewController PelixLoginNewViewController "
     "PetrolChargeRecordDetailViewController PetrolChargeViewController PublicFundResultViewController "
     "ShenghuoRecordDetailNewViewController ShenghuoRecordNewViewController "
     "ShuiDianQiQueryNewViewController TongxinNewViewController WeizhangCarDetailNewViewController "
     "WeizhangDetailViewController WeizhangListNewViewController WeizhangNewViewController"},
    {0x0091EA, 0xF5F5F5, "the brand blue of links and day buttons on the light grey strips",
     "CarShopIndexViewController CheckStationListViewController"},
    // The button styles' own colours.
    {0xFF3D00, 0xFFD741, "the orange-red title of the yellow button style",
     "NetTestViewController PelixLoginNewViewController"},
    {0xFFFFFF, 0x259B23, "white titles on the green button style",
     "SongjinbinewViewController UserContactsViewController WeizhangCarDetailNewViewController"},
    {0xFFFFFF, 0xE84F41, "white titles on the red button style",
     "MediaViewController"},
    {0xFFFFFF, 0x149DBF, "white titles on the teal button style",
     "NetTestMainViewController"},
    {0xFFFFFF, 0x259CF3, "white titles on the coach tickets' blue buttons",
     "CarPayViewController TripCarDingDanViewController"},
    // Greys, oranges and reds of texts on the pages.
    {0x757575, 0xF5F5F5, "the secondary grey on the light grey strips and pages",
     "CheckStationListViewController GalleryViewController NetTestingViewController "
     "NimbraSpaceEnlargeController ShenghuoAddItemViewController ShenghuoNewViewController "
     "ShenghuoRecordNewViewController"},
    {0x757575, 0xF1F1F1, "the grey of the coach runs' day bar on its light grey",
     "CarDingdanDetailViewController"},
    {0x757575, 0xFAFAFA, "the secondary grey of the coach day on its near-white bar",
     "AnnualInspectionViewController BusinessShakeListViewController BusinessViewController "
     "CarDingdanDetailViewController CarShopIndexViewController CheckStationDetailViewController "
     "CheckStationOrderedDetailViewController CostViewController ElectronicDetailViewController "
     "MyCarOrderDetailViewController NetTestAgreementViewController PublicFundDetailViewController "
     "PublicFundLoanProgressViewController PublicFundQueryViewController ShenghuoRecordNewViewController "
     "TripCarDingDanViewController WeizhangAgreeContentViewController WeizhangAlreadyHandledViewController "
     "WeizhangListNewViewController WuyeQueryViewController WuyeResultViewController"},
    {0x888888, 0xFFFFFF, "the grey of the coin rules' text and of the pay code's number on white",
     "AddBankCardViewController BankFillOutInfoViewController DirectResetPayPWViewController "
     "FillPreBankCardInfoViewController FilloutBankInfoViewController HuodongguizeViewController "
     "IndirectResetPayPWViewController KVFilloutBankInfoViewController RuvexFillBankInfoViewController "
     "RuvexIdcardController RuvexPayDetailsViewController RuvexPayPWViewController "
     "RuvexPaySMSViewController RuvexPayTypeChooseViewController WebChoosePayTypeViewController "
     "ZQVMainViewController"},
    {0x999999, 0xFFFFFF, "the grey of the days of other months and of small print on white",
     "AnnualInspectionDateChooseViewController"},
    {0x808080, 0xFFFFFF, "the platform's grey of the empty album's words on white",
     "RuvexFeedbackViewController"},
    {0x7B7B7B, 0xFFFFFF, "the grey of the speed test records' addresses on white",
     "NetTestRecordViewController"},
    {0xAAAAAA, 0xFFFFFF, "the platform's light grey of the wallet's loading words on white",
     "ZqvStartViewController"},
    {0xFF9000, 0xFFFFFF, "the orange of amounts and counts on white",
     "BusInfoViewController CheckStationDetailViewController CheckStationListViewController "
     "CheckStationOrderedDetailViewController CostViewController ElectronicDetailViewController "
     "JinbiRecordNewViewController MissionMain2ViewController OfflineWeizhangDetailViewController "
     "OfflineWeizhangListViewController PublicFundResultViewController "
     "ShenghuoRecordDetailNewViewController SongjinbinewViewController WeizhangDetailViewController "
     "WeizhangListNewViewController WuyeResultViewController"},
    {0xFB6F5E, 0xFFFFFF, "the red of penalty figures and warnings on white",
     "PetrolChargeViewController WeizhangAlreadyHandledViewController WeizhangDetailViewController "
     "WeizhangListNewViewController"},
    {0xFFFFFF, 0xFB6F5E, "white words on the red of the plate's province",
     "CarManagerViewController"},
    {0xFF3D00, 0xFFFFFF, "the orange-red of the social insurance note on white",
     "SheBaoMainViewController"},
    {0xFD5B20, 0xFFFFFF, "the orange-red of the weekend days on white",
     "AnnualInspectionDateChooseViewController"},
    {0xFF0000, 0xFFFFFF, "the red of required marks and paid-out figures on white",
     "MyChengzhangBacViewController RenqingzhangViewController TripCarDingDanViewController"},
    {0xFF0000, 0xEDEDED, "the red line of the gift limit on the coin pages' grey",
     "SongjinbinewViewController"},
    {0x21C63C, 0xFFFFFF, "the green of the coin earnings on white",
     "CoinIncreaseViewController RenqingzhangViewController"},
    {0x40BE01, 0xFFFFFF, "the green of a data coupon sent on white",
     "NetTestRecordViewController"},
    {0x259B23, 0xFFFFFF, "the green slogan of a bill payment record's low-carbon block on white",
     "ShenghuoRecordDetailNewViewController"},
    {0xE64B06, 0xFFFFFF, "the orange-red of a data coupon still being given on white",
     "NetTestRecordViewController"},
    {0xFFB637, 0xFFFFFF, "the amber of the speed test's grade on white",
     "NetTestRecordViewController"},
    {0xDB4823, 0xFFFFFF, "the red of the program's name and version on the about page",
     "AboutViewController"},
    {0x02A3FE, 0xFFFFFF, "the wallet's light blue of its links and counting buttons on white",
     "InterRoamingHomeViewController LargeMoneyUpgradeUpgoingSMSViewController PartnerWalletViewController "
     "RuvexPayViewController ZQVModifyBalanceViewController"},
    {0x02A3FE, 0xF5F5F5, "the wallet's light blue of its links on its grey page",
     "KVSMSCheckViewController PayPwdInputPanelViewController PhoneResetPayPWViewController "
     "SMSCheckResetPWViewController SMSCheckViewController YLInputBankReservedInfoViewController "
     "ZQVOpenViewController"},
    {0xFFFFFF, 0x02A3FE, "white titles on the wallet's light blue buttons",
     "BaseSendSmsCodeViewController RuvexPayViewController SafeCertiViewController "
     "ZQVModifyBalanceViewController ZQVOpenViewController ZendalAgreementViewController"},
    // Badges, tags and the scan screen.
    {0xFFFFFF, 0xE91E63, "white words on the life tiles' pink ribbon and badge",
     "ShenghuoNewViewController"},
    {0xFFFFFF, 0x84CCC9, "white initials on the first of the accounts' badge colours",
     "CarManagerViewController LifeAccountPicker ShuiDianQiQueryNewViewController"},
    {0xFFFFFF, 0xB4D465, "white initials on the second of the accounts' badge colours",
     "CarManagerViewController"},
    {0x0ABDDE, 0x6B5E55, "the cyan hint under the scan frame on the scan screen's dark ground",
     "ScanViewController"},
    // The TV pages.
    {0xFB752C, 0xFFFFFF, "the orange of the video home's section titles on white",
     "MainViewController"},
    {0x48A8DA, 0xE8E9E8, "the blue section titles on the live channels' grey table",
     "ChannelViewController"},
    {0x48A8DA, 0x555555, "the blue of the chosen day on the date pager's dark grey",
     "TVDetailDateViewController"},
    {0x9FB1CE, 0x555555, "the grey-blue of the other days on the date pager's dark grey",
     "TVDetailDateViewController"},
    {0x666666, 0xD9D9D9, "the time of the programme on air on its row's selection grey",
     "ChannelViewController TVDetailDateViewController"},
    {0xFF0000, 0xE8E9E8, "the red figures of the earning schedule on its grey",
     "NetRaidersViewController"},
    // The growing game: its texts on its strips and scenes.
    {0x11ABE9, 0xFFFFFF, "the game's blue of names, numbers and validity on its white strips",
     "MyChengzhangBacViewController"},
    {0xF8A412, 0xFFFFFF, "the game's orange of levels on its white strips",
     "MyChengzhangBacViewController"},
    {0xFF0000, 0xE6DCC8, "the game's red of a gift's sender on its parchment panel",
     "MyChengzhangBacViewController"},
    {0xFF0000, 0xE9DFCC, "the game's red of a new notice on the friends layer's ticker strip",
     "MyChengzhangBacViewController"},
    {0xFFE003, 0x6C7477, "the game's yellow of a gain flying over the scene",
     "MyChengzhangBacViewController"},
    {0xFFFFFF, 0x6ED250, "the game's white level on its green bar",
     "MyChengzhangBacViewController"},
};
}  // namespace

// Pictures the design draws in two flat colours as boxes, bars or dots on
// purpose: the layout check reads any other such picture as art not yet made.
constexpr struct {
    // Passed on exactly as spelled, without adding or removing a folder or an extension. The rows
    // differ in this: some give a bundle path ending in .png, one gives a bare name with neither,
    // so a renamed picture has to be changed here as well.
    const char* name;
    // The reason the picture is meant to look this plain, passed along with the name and not read
    // here.
    const char* why;
} kPlainPictures[] = {
    {"ZqvLib.Bundle/menu.png", "the wallet's menu mark: three white dots"},
    {"ZqvLib.Bundle/dianziquan.png", "the wallet's banner: a framed plate under its words"},
    {"5_日历", "the calendar mark: a frame over a grid of days"},
    {"QuorinLibBundle.bundle/store_add.png", "the add mark: a plus of two bars"},
};

// Hands over both tables in full on each call. It keeps no mark of having run, so a second call
// declares every row again.
void declareDesignColours() {
    for (const auto& g : kGiven) {
        // Made afresh for each row, since the list is given away at the end of the pass; names
        // from one row can't leak into the next.
        std::vector<std::string> screens;
        std::istringstream names(g.screens);
        // Extraction skips any run of blanks and fails at the end of the text, which ends the
        // loop. A doubled or trailing blank therefore adds no empty name, while a name written
        // twice is kept twice. "CarShopIndexViewController CheckStationListViewController" yields
        // two entries, and an empty text would yield an empty list.
        for (std::string name; names >> name;) screens.push_back(name);
        // The list is moved because it isn't needed after this call; don't read it below this
        // line. The reason's text is a literal and lives as long as the program.
        platform::LayoutCheck::giveColours(hex(g.text), hex(g.background), g.why, std::move(screens));
    }
    // Independent of the colours: these rows carry no screen, only the picture's name and the
    // reason. Both are literals, so the pointers stay valid after the function returns.
    for (const auto& p : kPlainPictures) platform::LayoutCheck::givePlainPicture(p.name, p.why);
}
