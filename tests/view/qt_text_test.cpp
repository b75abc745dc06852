// The one crossing between program text (code-page bytes) and Qt strings.
#include <gtest/gtest.h>

#include "platform/qt/QtText.h"

using namespace vetra;

namespace {

TEST(QtText, ProgramTextAndQtStringsRoundTrip)
{
    const std::string gbk = "\xd6\xd0\xce\xc4 BBS"; // 中文 BBS
    EXPECT_EQ(FromProgramText(gbk), QString::fromUtf8("中文 BBS"));
    EXPECT_EQ(ToProgramText(QString::fromUtf8("中文 BBS")), gbk);
    EXPECT_EQ(ToProgramText(FromProgramText(gbk)), gbk);
}

TEST(QtText, WhatTheOtherSideCannotHoldIsMarkedNotDropped)
{
    EXPECT_EQ(ToProgramText(QString::fromUtf8("a\xf0\x9f\x98\x80" "b")), "a?b") << "beyond the code page";
    EXPECT_EQ(FromProgramText(std::string("a\xd6", 2)), QString::fromUtf8("a\xef\xbf\xbd")) << "a lead byte at the end";
    EXPECT_EQ(FromProgramText(std::string("a\0b", 3)).size(), 3) << "a zero byte does not end the text";
}

} // namespace
