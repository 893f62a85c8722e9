/*
 * Draws by rebuilding: the setters in the header, setXAxisValues() and addPlot() store what they
 * get and call relayout(), which throws away the labels and shape layers of the previous pass and
 * makes new ones. pointCount() fixes the content width from the longest series, and pointsOf()
 * turns a plot's values into content coordinates for the drawing. Plots are shared with the
 * caller, so a change made to a plot after addPlot() shows at the next relayout().
 */
#include "app/widgets/PNLineNewChartView.h"

#include <algorithm>
#include <cstdlib>

#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ShapeLayer.h"

using namespace platform;

PNLineNewChartView::PNLineNewChartView(const Rect& frame) : ScrollView(frame) {
    setShowsHorizontalScrollIndicator(false);
}

void PNLineNewChartView::setXAxisValues(const Value& values) {
    // Anything but an array becomes an empty one, so relayout() can count and index the entries
    // without checking again.
    xAxisValues_ = values.is_array() ? values : Value::array();
    relayout();
}

void PNLineNewChartView::addPlot(const std::shared_ptr<PNPlot>& plot) {
    if (!plot || plot->plottingValues().empty()) return;
    plots_.push_back(plot);
    relayout();
}

double PNLineNewChartView::pointCount() const {
    // Labels and plots may differ in length and the longest wins: 7 labels with a plot of 10
    // values give 10.
    std::size_t n = xAxisValues_.size();
    for (const auto& p : plots_) n = std::max(n, p->plottingValues().size());
    return double(n);
}

std::vector<Point> PNLineNewChartView::pointsOf(const PNPlot& plot) const {
    const double baseline = frame().height() - axisBottomLinetHeight_;
    std::vector<Point> points;
    for (std::size_t i = 0; i < plot.plottingValues().size(); ++i) {
        // Only a leading number is read: "12.5x" counts as 12.5, and text that starts with no
        // number counts as 0.
        const double v = std::strtod(plot.plottingValues()[i].c_str(), nullptr);
        // With no span, a value above the minimum reaches the top line
        // rather than being divided by zero.
        const double share = interval_ > 0 ? (v - min_) / interval_ : (v > min_ ? 1.0 : 0.0);
        // y grows downwards, so the share is taken off the baseline. With height 300, bottom 55,
        // min 0, interval 100 and line interval 150, the value 50 at index 2 lands at x = 30 + 2 *
        // 43 = 116, y = 245 - 75 = 170. Values outside the span are not clamped and land outside
        // the band.
        points.push_back(Point{kLeftPadding + pointSpacing_ * double(i), baseline - share * horizontalLineInterval_});
    }
    return points;
}

void PNLineNewChartView::relayout() {
    for (auto& l : labels_) l->removeFromSuperview();
    labels_.clear();
    for (auto& l : lines_) l->removeFromSuperlayer();
    lines_.clear();
    const double n = pointCount();
    // n points have n - 1 gaps between them: 10 points at spacing 43 need 60 + 387 = 447. The
    // content is at least as wide as the frame, also without points.
    const double contentWidth = std::max(frame().width(), n > 0 ? 2 * kLeftPadding + pointSpacing_ * (n - 1) : 0.0);
    setContentSize(Size{contentWidth, frame().height()});

    const double baseline = frame().height() - axisBottomLinetHeight_;
    // Each shape is also kept in lines_, which is how the next pass finds it for removal.
    auto stroke = [this](BezierPath path, const Color& colour, double width) {
        auto shape = ShapeLayer::layer();
        shape->path = std::move(path);
        shape->fillColor.reset();
        shape->strokeColor = colour;
        shape->lineWidth = width;
        layer()->addSublayer(shape);
        lines_.push_back(shape);
    };
    BezierPath axis;
    axis.moveToPoint(Point{0, baseline});
    axis.addLineToPoint(Point{contentWidth, baseline});
    stroke(axis, Color::rgb(221, 221, 221), 0.5);

    for (std::size_t i = 0; i < xAxisValues_.size(); ++i) {
        const Value& entry = xAxisValues_[i];
        // A missing key or a value that is no string yields an empty line, so a malformed entry
        // still takes its place on the axis.
        auto text = [&](const char* key) {
            if (!entry.is_object()) return std::string();
            auto it = entry.find(key);
            return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
        };
        // Half the label width is taken off so that the label is centred under its point: the
        // first spans 10 to 50 around x = 30.
        auto label = std::make_shared<Label>(Rect{kLeftPadding + pointSpacing_ * double(i) - kLabelWidth / 2, baseline + 6,
                                                  kLabelWidth, 2 * (xAxisFontSize_ + 4)});
        label->setNumberOfLines(2);
        label->setTextAlignment(TextAlignment::Center);
        label->setFont(Font::systemFontOfSize(xAxisFontSize_));
        label->setTextColor(xAxisFontColor_);
        label->setBackgroundColor(Color::clear());
        label->setText(text("day") + "\n" + text("week"));
        addSubview(label);
        labels_.push_back(label);
    }

    for (const auto& plot : plots_) {
        const auto points = pointsOf(*plot);
        BezierPath path;
        for (std::size_t i = 0; i < points.size(); ++i) {
            if (i == 0) path.moveToPoint(points[i]);
            else path.addLineToPoint(points[i]);
        }
        // The dots join the path after the whole line, since an oval added between two points
        // would interrupt it. A plot with one value shows as its dot alone.
        for (const auto& p : points) path.appendPath(BezierPath::bezierPathWithOvalInRect(Rect{p.x - 2, p.y - 2, 4, 4}));
        stroke(path, plot->lineColor(), plot->lineWidth());
    }
}

void PNLineNewChartView::moveToRight() {
    setContentOffset(Point{std::max(0.0, contentSize().width - frame().width()), 0});
}
