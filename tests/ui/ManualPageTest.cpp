// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The manual page gyrandel3(1) speaks of every control the window shows:
// each caption of its buttons, labels, groups of choices and their items,
// as the window shows them (access-key marks left out).

#include "support/Form1Fixture.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#ifndef GYR_MANUAL_PAGE
#error "GYR_MANUAL_PAGE must name the generated gyrandel3.1"
#endif

namespace gyr::test {
namespace {

// The page's text without roff's escapes and quotes.
std::string ManualText()
{
    std::ifstream in(GYR_MANUAL_PAGE);
    std::stringstream text;
    text << in.rdbuf();
    const std::string page = text.str();
    std::string plain;
    for (std::size_t i = 0; i < page.size(); ++i) {
        if (page[i] == '"')
            continue;
        if (page[i] == '\\' && i + 1 < page.size() && page[i + 1] == '-') {
            plain += '-';
            ++i;
        } else if (page[i] == '\\' && i + 2 < page.size() && page[i + 1] == 'f') {
            i += 2;
        } else {
            plain += page[i];
        }
    }
    return plain;
}

// The controls of one kind; they declare no Qt meta-object of their own, so
// findChildren cannot tell them apart.
template <class Control>
std::vector<const Control*> ControlsOf(const TForm1& form)
{
    std::vector<const Control*> controls;
    for (const QWidget* widget : form.findChildren<QWidget*>())
        if (const auto* control = dynamic_cast<const Control*>(widget))
            controls.push_back(control);
    return controls;
}

std::string Shown(std::string caption)
{
    std::erase(caption, '&');
    return caption;
}

TEST(ManualPage, NamesEveryControlOfTheWindow)
{
    const std::string manual = ManualText();
    ASSERT_FALSE(manual.empty()) << GYR_MANUAL_PAGE;
    Form1Window window;
    TForm1& form = window.form();

    std::vector<std::string> captions;
    for (const TButton* button : ControlsOf<TButton>(form))
        captions.push_back(Shown(button->Caption()));
    for (const TLabel* label : ControlsOf<TLabel>(form))
        captions.push_back(label->Caption());
    for (const TRadioGroup* group : ControlsOf<TRadioGroup>(form)) {
        captions.push_back(group->Caption());
        for (const std::string& item : group->Items())
            captions.push_back(item);
    }
    captions.push_back(form.GroupBox1->Caption());
    captions.push_back(form.Panel3->Caption());
    captions.push_back(form.Panel6->Caption());
    ASSERT_GT(captions.size(), 40u);

    for (const std::string& caption : captions) {
        EXPECT_FALSE(caption.empty());
        EXPECT_NE(manual.find(caption), std::string::npos) << "the manual page does not mention \"" << caption << '"';
    }
}

} // namespace
} // namespace gyr::test
