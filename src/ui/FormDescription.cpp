// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The form description of the main window: every control with its position,
// size, caption, font, bevels, limits and initial value, and the keyboard
// order. Positions are in pixels relative to the parent's client area.

#include "platform/PixelImage.h"
#include "render/ProgramPictures.h"
#include "ui/Unit1.h"

#include <QFont>
#include <QRadioButton>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

// The face of every control; the legend face is used only by Panel8, whose font legendFont reads
// back.
const QString kControlFace = QStringLiteral("ＭＳ Ｐゴシック");
const QString kLegendFace = QStringLiteral("Times New Roman");

// Sizes are set in pixels rather than points, so text scales with the pixel geometry below, and
// legendFont finds a positive pixelSize().
QFont FontOf(const QString& face, int pixelHeight)
{
    QFont font(face);
    font.setPixelSize(pixelHeight);
    return font;
}

// The control is created as a child of parent, which owns and deletes it; coordinates are in the
// parent's client area.
template <class Control>
Control* Place(QWidget* parent, int left, int top, int width, int height)
{
    auto* control = new Control(parent);
    control->setGeometry(left, top, width, height);
    return control;
}

TPanel* MakePanel(QWidget* parent, QRect geometry, const std::string& caption, TBevel outer, TBevel inner)
{
    auto* panel = Place<TPanel>(parent, geometry.x(), geometry.y(), geometry.width(), geometry.height());
    panel->SetCaption(caption);
    panel->SetBevels(outer, inner);
    return panel;
}

// The labels stand in a column that ends two pixels before the fields at
// x 48; the widest of them, "Cycle", fills it in the form.
constexpr int kLabelColumnRight = 46;

TLabel* MakeLabel(QWidget* parent, QRect geometry, const std::string& caption)
{
    auto* label = Place<TLabel>(parent, geometry.x(), geometry.y(), geometry.width(), geometry.height());
    // The label cannot grow past the column: at x 8 it may be at most 38 wide, so 8 + 38 ends at
    // 46.
    label->setMaximumWidth(kLabelColumnRight - geometry.x());
    label->SetCaption(caption);
    return label;
}

// Field order matters for the braced tables below: {10, 144, 110, 2} is G1 from 10 to 144,
// starting at 110, stepping by 2.
struct SpinLimits {
    std::int32_t min, max, value, increment;
};

TSpinEdit* MakeSpin(QWidget* parent, QRect geometry, SpinLimits limits)
{
    auto* spin = Place<TSpinEdit>(parent, geometry.x(), geometry.y(), geometry.width(), geometry.height());
    // Limits are written before the value, so the value is taken against these limits rather than
    // against whatever the field held before.
    spin->SetMinValue(limits.min);
    spin->SetMaxValue(limits.max);
    spin->SetIncrement(limits.increment);
    spin->SetValue(limits.value);
    return spin;
}

TRadioGroup* MakeRadio(QWidget* parent, QRect geometry, const std::string& caption,
                       const std::vector<std::string>& items, int columns, int index)
{
    auto* group = Place<TRadioGroup>(parent, geometry.x(), geometry.y(), geometry.width(), geometry.height());
    group->SetCaption(caption);
    group->SetColumns(columns);
    // Items come before the index, so the index selects an item that exists.
    group->SetItems(items);
    group->SetItemIndex(index);
    return group;
}

TButton* MakeButton(QWidget* parent, QRect geometry, const std::string& caption)
{
    auto* button = Place<TButton>(parent, geometry.x(), geometry.y(), geometry.width(), geometry.height());
    button->SetCaption(caption);
    return button;
}

// The focusable widgets of a control in keyboard order: a radio group's
// items, or the control itself.
void AppendFocusable(std::vector<QWidget*>& chain, QWidget* control)
{
    // A radio group contributes one button per item and never itself, so Tab walks through its
    // items one by one; RadioGroup6 adds six.
    if (auto* group = dynamic_cast<TRadioGroup*>(control)) {
        for (int i = 0; i < static_cast<int>(group->Items().size()); ++i)
            chain.push_back(group->Button(i));
        return;
    }
    chain.push_back(control);
}

} // namespace

void TForm1::CreateControls()
{
    // Set first, so every control made below inherits the 12-pixel face unless it is given its own
    // font.
    setFont(FontOf(kControlFace, 12));

    // x 528 is 632 - 104, the right edge of the initial client width; AlignPanels moves it again
    // whenever the window resizes.
    Panel1 = MakePanel(this, {528, 0, 104, 453}, "Panel1", TBevel::Lowered, TBevel::Raised);
    Panel1->setFont(FontOf(kControlFace, 16));
    // The 13-pixel font for the buttons and panels in the loop below, and for all of Panel4.
    const QFont small = FontOf(kControlFace, 13);

    Label5 = MakeLabel(Panel1, {8, 12, 31, 16}, "Slow");
    SpinEdit4 = MakeSpin(Panel1, {48, 8, 49, 26}, {1, 100, 1, 10});
    SpinEdit4->SetTabStop(false);
    Label3 = MakeLabel(Panel1, {8, 40, 38, 16}, "Cycle");
    // The cycle count is shown in a panel, not a spin field; FormControls::cycleCount parses this
    // caption.
    Panel2 = MakePanel(Panel1, {48, 36, 49, 25}, "Panel2", TBevel::Lowered, TBevel::None);
    Label1 = MakeLabel(Panel1, {8, 68, 19, 16}, "G1");
    SpinEdit1 = MakeSpin(Panel1, {48, 64, 49, 26}, {10, 144, 110, 2});
    Label2 = MakeLabel(Panel1, {8, 96, 19, 16}, "G2");
    SpinEdit2 = MakeSpin(Panel1, {48, 92, 49, 26}, {10, 144, 38, 1});
    Label6 = MakeLabel(Panel1, {8, 124, 19, 16}, "G3");
    SpinEdit5 = MakeSpin(Panel1, {48, 120, 49, 26}, {10, 144, 20, 1});
    Label4 = MakeLabel(Panel1, {8, 152, 29, 16}, "Hole");
    // The pen hole starts at its maximum of 10; only the series Hole command raises that maximum.
    SpinEdit3 = MakeSpin(Panel1, {48, 148, 49, 26}, {0, 10, 10, 1});
    Label7 = MakeLabel(Panel1, {8, 180, 28, 16}, "Colr");
    SpinEdit6 = MakeSpin(Panel1, {48, 176, 49, 26}, {0, 19, 0, 1});
    // These item texts are the numbers colourAngle parses, laid out in two columns of three.
    RadioGroup6 = MakeRadio(Panel1, {7, 204, 90, 73}, "1Clr/?Angl", {"1", "2", "3", "6", "9", "18"}, 2, 0);
    Button6 = MakeButton(Panel1, {8, 280, 41, 25}, "&G2-3");
    Button1 = MakeButton(Panel1, {56, 280, 41, 25}, "&Draw");
    Button4 = MakeButton(Panel1, {8, 308, 41, 25}, "&Save");
    Button3 = MakeButton(Panel1, {56, 308, 41, 25}, "&Print");
    Panel3 = MakePanel(Panel1, {8, 336, 41, 25}, "Else", TBevel::Lowered, TBevel::Raised);
    Button2 = MakeButton(Panel1, {56, 336, 41, 25}, "e&Xit");
    // Panel6's caption is replaced by FormCreate.
    Panel6 = MakePanel(Panel1, {8, 368, 88, 25}, "Panel6", TBevel::Lowered, TBevel::Raised);
    for (QWidget* control : std::initializer_list<QWidget*>{Button6, Button1, Button4, Button3, Panel3, Button2, Panel6})
        control->setFont(small);

    // x 416 is 528 - 112, immediately left of Panel1, as AlignPanels keeps it.
    Panel4 = MakePanel(this, {416, 0, 112, 453}, "Panel4", TBevel::Lowered, TBevel::Raised);
    Panel4->setFont(small);
    RadioGroup1 = MakeRadio(Panel4, {8, 4, 97, 41}, "BG Color", {"Blk", "Wh"}, 2, 0);
    RadioGroup4 = MakeRadio(Panel4, {8, 48, 97, 41}, "G2(of G1)", {"in", "out"}, 2, 0);
    RadioGroup5 = MakeRadio(Panel4, {8, 92, 97, 41}, "G3(of G2)", {"in", "out"}, 2, 0);
    RadioGroup3 = MakeRadio(Panel4, {8, 136, 97, 57}, "G3's Rotation", {"Anti-Clock", "Clock"}, 1, 0);
    // Index 1 starts the picture size at "800*600"; Save parses the selected text with
    // PictureSizeOf.
    RadioGroup2 =
        MakeRadio(Panel4, {8, 196, 97, 105}, "Pix Size", {"640*480", "800*600", "1024*768", "1280*960"}, 1, 1);
    GroupBox1 = Place<TGroupBox>(Panel4, 8, 304, 97, 49);
    GroupBox1->SetCaption("Sample");
    SpinEdit8 = MakeSpin(GroupBox1, {8, 16, 41, 26}, {0, 0, 0, 1});
    SpinEdit8->setFont(FontOf(kControlFace, 16));
    Button9 = MakeButton(GroupBox1, {52, 16, 37, 25}, "se&T");
    Button5 = MakeButton(Panel4, {64, 368, 41, 25}, "&Hide");
    Panel5 = MakePanel(Panel4, {8, 424, 97, 25}, "", TBevel::Lowered, TBevel::Raised);
    Image1 = Place<TImage>(Panel5, 2, 2, 93, 21);
    // The logo is drawn by the program's own code and converted to a QImage for display.
    Image1->SetPicture(gyr::ToQImage(gyr::DrawLogo()));

    // The series panel stands at the top-left corner in the legend face and stays hidden until the
    // logo frame is double-clicked.
    Panel8 = MakePanel(this, {0, 0, 105, 81}, "Panel8", TBevel::Raised, TBevel::None);
    Panel8->setFont(FontOf(kLegendFace, 12));
    // Button8Click parses the selected "20" or "30" as the new pen hole maximum.
    RadioGroup7 = MakeRadio(Panel8, {8, 4, 89, 41}, "Hole Max", {"20", "30"}, 2, 0);
    Button7 = MakeButton(Panel8, {8, 48, 41, 25}, "C Pos");
    Button8 = MakeButton(Panel8, {56, 48, 41, 25}, "Hole");
    Panel8->hide();

    Action1.Caption = "Action1";
    // Action1 is the list's only action; its handler is attached in WireHandlers.
    ActionList1.Actions = {&Action1};
}

// Handlers are attached only once every control holds its initial value, so
// no change handler runs while the window is being built.
void TForm1::WireHandlers()
{
    // Only the three gear fields get change handlers; the other spin fields change without running
    // any handler.
    SpinEdit1->OnChange = [this](QObject* s) { SpinEdit1Change(s); };
    SpinEdit2->OnChange = [this](QObject* s) { SpinEdit2Change(s); };
    SpinEdit5->OnChange = [this](QObject* s) { SpinEdit5Change(s); };
    Button6->OnClick = [this](QObject* s) { Button6Click(s); };
    Button1->OnClick = [this](QObject* s) { Button1Click(s); };
    Button4->OnClick = [this](QObject* s) { Button4Click(s); };
    Button3->OnClick = [this](QObject* s) { Button3Click(s); };
    Panel3->OnClick = [this](QObject* s) { Panel3Click(s); };
    Button2->OnClick = [this](QObject* s) { Button2Click(s); };
    Button9->OnClick = [this](QObject* s) { Button9Click(s); };
    Button5->OnClick = [this](QObject* s) { Button5Click(s); };
    // The logo frame and the series panel answer double clicks, which show and hide the series
    // panel.
    Panel5->OnDblClick = [this](QObject* s) { Panel5DblClick(s); };
    Panel8->OnDblClick = [this](QObject* s) { Panel8DblClick(s); };
    Button7->OnClick = [this](QObject* s) { Button7Click(s); };
    Button8->OnClick = [this](QObject* s) { Button8Click(s); };
    Action1.OnExecute = [this](QObject* s) { Action1Execute(s); };
}

// Keyboard order: Panel1's controls, then Panel4's, then Panel8's, each
// panel in the order of its table. The slow factor is no tab stop.
void TForm1::ChainTabOrder()
{
    // Each control is expanded to its focusable widgets first, so radio items take their group's
    // place in the order.
    std::vector<QWidget*> chain;
    for (QWidget* control : std::initializer_list<QWidget*>{
             SpinEdit1, SpinEdit2, SpinEdit5, SpinEdit3, SpinEdit6, RadioGroup6, Button6, Button1, Button4, Button3,
             Button2, SpinEdit4, RadioGroup1, RadioGroup4, RadioGroup5, RadioGroup3, RadioGroup2, Button5, SpinEdit8,
             Button9, Button7, Button8, RadioGroup7})
        AppendFocusable(chain, control);
    // Consecutive widgets are paired, so n widgets need n - 1 calls, and an empty or one-widget
    // chain makes none.
    for (std::size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}
