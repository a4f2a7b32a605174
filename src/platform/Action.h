// SPDX-FileCopyrightText: 2026 The Gyrandel 3 Gears developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A non-visual command object: a caption and an OnExecute handler that a
// caller runs directly (sharing its fate: an error in it ends the caller).

#include "platform/ErrorDisplay.h"

#include <string>
#include <vector>

class TAction {
public:
    std::string Caption;
    gyr::NotifyEvent OnExecute;

    void Execute(QObject* Sender)
    {
        if (OnExecute)
            OnExecute(Sender);
    }
};

// Holds a window's actions.
class TActionList {
public:
    std::vector<TAction*> Actions;
};
