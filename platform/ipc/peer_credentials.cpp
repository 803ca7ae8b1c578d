#include "platform/ipc/peer_credentials.h"

#include <sys/socket.h>
#include <unistd.h>

namespace platform {

std::optional<uid_t> peerUserId(int socketDescriptor)
{
    ucred credentials{};
    socklen_t size = sizeof credentials;
    if (::getsockopt(socketDescriptor, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0 || size != sizeof credentials)
        return std::nullopt;
    return credentials.uid;
}

bool peerUserAllowed(uid_t peerUid)
{
    return peerUid == ::geteuid();
}

bool peerAllowed(int socketDescriptor)
{
    auto uid = peerUserId(socketDescriptor);
    return uid && peerUserAllowed(*uid);
}

} // namespace platform
