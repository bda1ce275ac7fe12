// SPDX-License-Identifier: GPL-3.0-or-later
// The screens guard reads the screen's text through this name; the reading
// itself belongs to the platform, which the page's live region uses too.
#pragma once

#include "platform/screen_text.h"
