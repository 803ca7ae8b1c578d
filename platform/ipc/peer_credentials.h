#pragma once

#include <optional>
#include <sys/types.h>

// Who is at the other end of a local socket. Only processes of the same user may send texts
// to our windows: a text can delete protocols or close an editor.
namespace platform {

// The user id of the process at the other end of a connected local socket (SO_PEERCRED).
std::optional<uid_t> peerUserId(int socketDescriptor);

// True when a peer of that user may talk to our windows: the same user as this process.
bool peerUserAllowed(uid_t peerUid);

// Both together; a socket whose peer cannot be identified is refused.
bool peerAllowed(int socketDescriptor);

} // namespace platform
