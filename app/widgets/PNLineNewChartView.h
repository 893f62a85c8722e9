#pragma once
// A horizontally scrolling line chart: points stand a fixed distance apart,
// each with a two-line label ("day" over "week") under the bottom axis; the
// value span [min, min + interval] is drawn over the horizontal line
// interval above that axis.
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/ui/Color.h"
#include "platform/ui/ScrollView.h"

class PNPlot {
public:
    void setPlottingValues(std::vector<std::string> values) { values_ = std::move(values); }
    const std::vector<std::string>& plottingValues() const { return values_; }
    void setLineColor(const platform::Color& c) { lineColor_ = c; }
    const platform::Color& lineColor() const { return lineColor_; }
    void setLineWidth(double w) { lineWidth_ = w; }
    double lineWidth() const { return lineWidth_; }

private:
    std::vector<std::string> values_;
    platform::Color lineColor_ = platform::Color::black();
    double lineWidth_ = 1;
};

class PNLineNewChartView : public platform::ScrollView {
public:
    static constexpr double kLabelWidth = 40, kLeftPadding = 30;
    explicit PNLineNewChartView(const platform::Rect& frame);
    const char* className() const override { return "PNLineNewChartView"; }

    // Each entry {"day", "week"}.
    void setXAxisValues(const platform::Value& values);
    const platform::Value& xAxisValues() const { return xAxisValues_; }
    void setXAxisFontColor(const platform::Color& c) { xAxisFontColor_ = c, relayout(); }
    void setXAxisFontSize(double s) { xAxisFontSize_ = s, relayout(); }
    void setMax(double v) { max_ = v, relayout(); }
    double max() const { return max_; }
    void setMin(double v) { min_ = v, relayout(); }
    double min() const { return min_; }
    void setInterval(double v) { interval_ = v, relayout(); }
    double interval() const { return interval_; }
    double axisBottomLinetHeight() const { return axisBottomLinetHeight_; }
    void setAxisBottomLinetHeight(double h) { axisBottomLinetHeight_ = h, relayout(); }
    void setHorizontalLineInterval(double v) { horizontalLineInterval_ = v, relayout(); }
    double horizontalLineInterval() const { return horizontalLineInterval_; }
    void setPointSpacing(double v) { pointSpacing_ = v, relayout(); }
    double pointSpacing() const { return pointSpacing_; }

    // A plot without values is ignored.
    void addPlot(const std::shared_ptr<PNPlot>& plot);
    const std::vector<std::shared_ptr<PNPlot>>& plots() const { return plots_; }
    // Scrolls so that the last points are in view.
    void moveToRight();

    // Where the plot's points are drawn, in content coordinates.
    std::vector<platform::Point> pointsOf(const PNPlot& plot) const;

private:
    void relayout();
    double pointCount() const;

    platform::Value xAxisValues_ = platform::Value::array();
    platform::Color xAxisFontColor_ = platform::Color::black();
    double xAxisFontSize_ = 11;
    double max_ = 0, min_ = 0, interval_ = 0;
    double axisBottomLinetHeight_ = 55, horizontalLineInterval_ = 0, pointSpacing_ = 43;
    std::vector<std::shared_ptr<PNPlot>> plots_;
    std::vector<std::shared_ptr<platform::View>> labels_;
    std::vector<std::shared_ptr<platform::Layer>> lines_;
};
