#pragma once
// The classes of the common widgets's public headers, declared once for the headers
// that only name them.

class CapacityRingView;
class CapacityView;
class ChooseAlertView;
class ChooseAlertViewDelegate;
class EMAsyncImageView;
class EScrollerView;
class EScrollerViewDelegate;
class EShakeScrollView;
class EShakeScrollerViewDelegate;
class FullScreenImageViewer;
class KZLinkLabel;
class MyTextField;
class NSAttributedStringEmotion;
class NoticeAlertView;
class NoticeAlertViewDelegate;
class NoticeCheckBox;
class NoticeCheckBoxDelegate;
class PNLineNewChartView;
class PNPlot;
class PXDropDownMenu;
class PXDropDownMenuDataSource;
class PXDropDownMenuDelegate;
class PelixAlertDeleate;
class PelixAlertView;
class PelixProgressView;
class PickerView1;
class RVRadioButtonGroup;
class RVRadioButtonGroupDelegate;
class TouchPropagatedScrollView;
class UIViewBadge;
class pickerViewDelegate;
