#pragma once
// The utility class of the cloud client: digests of texts, time conversions
// between the service's UTC forms and local time, e-mail and phone checks,
// weighted lengths, files, icon paths, device facts, header builders and a
// registry of managers.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "FXCore/X/Common/CommonUtils.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/ValueForward.h"

class FXObject;
namespace platform {
class Font;
class Image;
class TextField;
struct Size;
}

inline constexpr const char* kNDCoreLibCategory = "CoreLib";

class Utils {
public:
    using Text = std::optional<std::string>;

    static std::string md5(const Text& text);
    static Text encryptSHA256(const Text& text);
    static std::string getRandomString();
    static std::string getRandomStringMaxSix();
    static std::string createUUID();
    static std::optional<platform::Value> getUserConfigValue(const std::string& key);
    static std::string getIPAddress();

    static std::string getCurrentTimeWithFormat(const std::string& pattern);
    static std::string getCurrentTimeUTC();
    static std::string getCurrentUTCTime();
    static std::string getCurrentServerDate(double seconds);
    static std::string getLogTime();
    static Text standardCurrentTimeFormat(const Text& text);
    static Text transformTimeToUtcTime(const Text& text);
    static Text transformTimeForDelayMsg(const Text& text);
    static std::optional<platform::Date> praseUTCTimeToDate(const Text& text);
    static Text praseTimeToUTC(const Text& text);
    static Text parseUTCTimeToLocalTime(const Text& text);
    static std::optional<platform::Date> parseNoSeparatorUTCTimeToLocalTime(const Text& text);
    static std::int64_t compareTwoTimeSecondTime(const Text& first, const Text& second);
    // How long ago a "yyyyMMddHHmmssSSS" time lies, in the chat and the
    // conversation lists' words; the empty text for none.
    static std::string compareCurrentTimeForChatList(const Text& text);
    static std::string compareCurrentTimeForConversationList(const Text& text);

    // Cuts the field's text where its weight (a Latin letter 1, anything else 2) first exceeds the limit.
    static void getTextFieldLengthWithLength(platform::TextField& field, std::int32_t limit);
    static platform::Size calcSizeForStrWithFont(const std::string& text, const platform::Font& font);
    // The resource "<name>@2x.png" at scale 2, else "<name>.png".
    static std::shared_ptr<platform::Image> allocImageById(const std::string& name);
    // Scaled by the larger of the two ratios and centred in a bitmap of the size.
    static std::shared_ptr<platform::Image> imageFillsize(const std::shared_ptr<platform::Image>& image,
                                                          platform::Size size);
    // The same, drawn unscaled at the origin when the image already has the size.
    static std::shared_ptr<platform::Image> imageByScalingAndCroppingForSizeAndSourceImage(
        platform::Size size, const std::shared_ptr<platform::Image>& image);

    static bool checkPhoneNumber(const Text&) { return true; }
    static bool checkValidationCode(const Text& text);
    static bool checkPasswordWithConfirmPassword(const Text& password, const Text& confirm);
    static bool checkEmail(const Text& text);
    static bool isEmailAddressRight(const Text& text);
    static bool isEmailAddress(const Text& text);
    // "N" the name before "<", "A" the address between "<" and ">".
    static std::map<std::string, std::string> phraseEmailAddress(const std::string& text);
    static std::string removeCountrycode(const std::string& phone);
    static bool compareTwoStringAndOther(const Text& a, const Text& b);
    static bool isContainHanZi(const Text& text);
    static bool isContainUnicode(const Text& text);
    static std::int32_t getStringAsciiLength(const Text& text);
    static Text subStringByAsciiLengthWithLength(const Text& text, std::uint32_t limit);
    static Text trimStringByAsciiLengthWithLength(const Text& text, std::uint32_t limit);

    static std::string getFilenameFromPath(const std::string& path);
    static std::int64_t getFilesSize(const std::string& path);
    static void removeAllFilesInDirectory(const std::string& folder);
    static bool deleteMediaFile(const Text& path);
    // Nothing (and a trace) when a name would leave its folder.
    static Text getSmallIconPathByFacePathUserSysID(const Text& faceName, const Text& userSysID);
    static Text getBigIconPathByFacePathUserSysID(const Text& faceName, const Text& userSysID);
    static double availableMemory();
    static bool isIpodDevice();
    // The shared audio session as ambient sound, activated; failures are ignored.
    static void resetAudioSession();

    static FXHeaderDictionary constructXMLRESTHeaderWithIDAndTokenIsNeedZip(const Text& userID, const Text& token,
                                                                            bool zip);
    static FXHeaderDictionary constructRESTHeaderWithIDAndTokenIsNeedZip(const Text& userID, const Text& token,
                                                                         bool zip);
    static FXHeaderDictionary constructRESTHeaderUseXmlWithIDAndTokenIsNeedZip(const Text& userID, const Text& token,
                                                                               bool zip);
    static FXHeaderDictionary constructOSEHeaderDicWithAccountAndTokenAndServerIp(const Text& account,
                                                                                  const Text& token,
                                                                                  const Text& serverIp);

    // Up to 30 objects for the whole process; a 31st is refused with a trace.
    static bool registerManagerInstance(const std::shared_ptr<FXObject>& manager);
    static void clearManagerResource();
};
