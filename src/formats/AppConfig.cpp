#include "formats/AppConfig.h"

namespace vetra {

std::vector<LinkKind> DefaultLinkHandlers()
{
    return {
        {"http", "", 0x0066FF},   {"https", "", 0x0066FF}, {"mms", "", 0x0066FF},
        {"rtsp", "", 0x0066FF},   {"ed2k", "", 0x0066FF},  {"telnet", "", 0xFFFF00},
        {"ftp", "", 0x00FF00},    {"@", "", 0xFF0080},
    };
}

std::vector<uint8_t> IdentityOrder(std::size_t count)
{
    std::vector<uint8_t> order(count);
    for (std::size_t i = 0; i < count; ++i) order[i] = static_cast<uint8_t>(i);
    return order;
}

const LinkKind *AppConfig::mailHandler() const
{
    for (const LinkKind &k : linkHandlers)
        if (k.scheme == "@") return &k;
    return nullptr;
}

} // namespace vetra
