/*
 * Gives one verdict on a picked photo through a single lambda that hops to the main queue,
 * whichever path or thread the verdict comes from.
 */
#include "QuorinPlugIn/base/PickedPhotoFormat.h"

#include <memory>

#include "platform/device/photos/ALAssetsLibrary.h"
#include "platform/foundation/Dispatch.h"
#include "platform/ui/ImagePickerController.h"

void PickedPhotoFormat::decideFromCameraCompletion(const platform::ImagePickerMediaInfo& info, bool fromCamera,
                                                   std::function<void(Verdict)> completion) {
    auto done = std::make_shared<std::function<void(Verdict)>>(std::move(completion));
    auto answer = [done](Verdict verdict) {
        platform::Dispatch::main().async([done, verdict] {
            if (*done) (*done)(verdict);
        });
    };
    // Even this known answer is queued, so a caller on the main thread has returned before its
    // completion runs.
    if (fromCamera) return answer(Accepted);
    // The library answers on a thread of its own.
    platform::ALAssetsLibrary().assetForURLResultBlockFailureBlock(
        info.referenceURL.value_or(""),
        [answer](std::shared_ptr<platform::ALAsset> asset) {
            // A null asset leaves the type empty and so counts as Refused, not as Unreadable.
            const std::string type = asset ? asset->defaultRepresentation()->UTI() : "";
            answer(type == "public.jpeg" || type == "public.png" ? Accepted : Refused);
        },
        [answer](const platform::Error&) { answer(Unreadable); });
}
