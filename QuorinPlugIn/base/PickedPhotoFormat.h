#pragma once
// Whether a photo picked from the library is a JPEG or PNG picture, as the
// upload screens accept them: the library is asked for the asset behind the
// picker's reference address. A camera shot needs no asking.
#include <functional>

namespace platform {
struct ImagePickerMediaInfo;
}

class PickedPhotoFormat {
public:
    static constexpr const char* kWrongFormat = "请选择jpg、png格式的图片";
    // Unreadable: the library could not be asked (access refused).
    enum Verdict { Accepted, Refused, Unreadable };
    // The verdict, on the main queue.
    static void decideFromCameraCompletion(const platform::ImagePickerMediaInfo& info, bool fromCamera,
                                           std::function<void(Verdict)> completion);
};
