/*
 * Draws a film as a poster with text below it and reports taps together with the film on show. The
 * constructor builds the views, initWithFrame adds the tap recogniser, and setVideo may then be
 * called repeatedly as the surrounding cell is reused. The card keeps the film it was given, so a
 * tap reports the current one, or an empty optional if there is none.
 */
#include "TelvixLibrary/screens/ImageCardView.h"

#include "platform/foundation/Log.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/kit/ImageLoader.h"

using namespace platform;

ImageCardView::ImageCardView(const Rect& frame) : View(frame) {
    double w = frame.width(), h = frame.height();
    // In a card 150 points high the poster covers 5 to 110, the title 110 to 130 and pvLabel_ 130
    // to 150.
    imageView_ = std::make_shared<ImageView>(Rect{5, 5, w - 5, h - 45});
    titleLabel_ = std::make_shared<Label>(Rect{5, h - 40, w - 5, 20});
    titleLabel_->setFont(Font::systemFontOfSize(14));
    titleLabel_->setTextColor(Color::black());
    titleLabel_->setLineBreakMode(LineBreakMode::TruncatingTail);
    pvLabel_ = std::make_shared<Label>(Rect{5, h - 20, w - 5, 20});
    pvLabel_->setFont(Font::systemFontOfSize(11));
    pvLabel_->setTextColor(Color::lightGray());
    // Lies over the poster's last 20 points (90 to 110 for a height of 150), hence its place after
    // the poster in the list below, which puts it in front.
    yaofengLabel_ = std::make_shared<Label>(Rect{10, h - 60, w - 10, 20});
    yaofengLabel_->setFont(Font::systemFontOfSize(11));
    yaofengLabel_->setTextColor(Color::white());
    for (auto& v : std::initializer_list<std::shared_ptr<View>>{imageView_, titleLabel_, pvLabel_, yaofengLabel_})
        addSubview(v);
}

std::shared_ptr<ImageCardView> ImageCardView::initWithFrame(const Rect& frame) {
    auto card = std::make_shared<ImageCardView>(frame);
    auto tap = std::make_shared<TapGestureRecognizer>();
    // Added here and not in the constructor, since a weak pointer to the card needs its shared
    // owner first.
    tap->addTarget(std::weak_ptr<ImageCardView>(card), &ImageCardView::OnTapImageCard);
    card->addGestureRecognizer(tap);
    return card;
}

std::shared_ptr<ImageCardView> ImageCardView::initWithFrameVideo(const Rect& frame, const VideosModel&) {
    return std::make_shared<ImageCardView>(frame);
}

void ImageCardView::setVideo(std::optional<VideosModel> video) {
    video_ = std::move(video);
    auto placeholder = Image::named(kPlaceholderImage);
    if (video_ && !video_->image.empty()) {
        ImageLoader::setImageWithURLPlaceholderImage(imageView_, video_->image, placeholder);
    } else {
        // Without the cancel, a load begun for the previous film could finish later and put its
        // poster on this card.
        ImageLoader::cancelCurrentImageLoad(*imageView_);
        imageView_->setImage(placeholder);
    }
    titleLabel_->setText(video_ ? video_->name : "");
}

void ImageCardView::OnTapImageCard(GestureRecognizer&) {
    Log::system().debug("video=={}", video_ ? video_->description() : "(null)");
    if (auto d = delegate_.lock()) d->didSelectImageCardVideo(*this, video_);
}
