#include "conn/TelnetConn.h"

namespace vetra {

void TelnetConn::InitScreen(bool localMode)
{
    screen.localMode = localMode;
    screen.localEcho = settings.localEcho;
    screen.InitBuffer(settings.scrollbackLines, settings.columns, settings.rows);
}

void TelnetConn::SendRaw(const uint8_t *data, size_t len)
{
    if (rawSink && len > 0) rawSink(data, len);
}

} // namespace vetra
