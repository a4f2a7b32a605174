// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Entry point of the widget tests: one QApplication on the offscreen
// platform for the whole run, with the program's title and font faces.
#include "support/OffscreenApplication.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    gyr::test::OffscreenApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
