#pragma once

#include "platform/core/result.h"
#include "platform/ipc/window_directory.h"

#include <string_view>

// Sending texts to the windows of our programs, the stand-in for a synchronous WM_COPYDATA.
//
// A send waits for the receiver's answer without a time limit (a forced close waits for the
// editor's save question), but goes on handling texts sent to the sender's own windows
// meanwhile, so that a receiver may send back before it answers. User input is held back
// while it waits. A receiver whose process has ended, or whose socket is gone, fails at once
// and its registration is removed.
namespace platform {

// The receiver's handler result. The bytes arrive exactly as given (no terminating zero).
Result<int> sendText(const WindowEntry& target, std::string_view bytes,
                     const WindowDirectory& directory = WindowDirectory());

// Asks the window's owner to restore it and bring it to the front (another process may not
// raise a window itself on X11 or Wayland).
Result<void> bringToFront(const WindowEntry& target, const WindowDirectory& directory = WindowDirectory());

// Sends to every window whose title contains the text, from the top of the window order down,
// each one answering before the next is asked. Returns how many answered.
int sendTextToTitled(std::string_view titlePart, std::string_view bytes,
                     const WindowDirectory& directory = WindowDirectory());

} // namespace platform
