#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <filesystem>
#include <openssl/evp.h>

#include "formats/ByteIO.h"
#include "formats/Password.h"
#include "formats/ReplyCipher.h"
#include "formats/SiteFile.h"
#include "formats/WholeFile.h"
#include "support/TempDir.h"

using namespace vetra;

namespace {

// Answers password prompts from a script; nullopt is Esc.
struct ScriptedAsker : PasswordAsker {
    std::deque<std::optional<std::string>> answers;
    std::vector<std::string> captions;
    std::optional<std::string> askOnce(const std::string &caption) override
    {
        captions.push_back(caption);
        if (answers.empty()) return std::nullopt;
        auto a = answers.front();
        answers.pop_front();
        return a;
    }
    void showMismatch() override { captions.push_back("mismatch"); }
};

// One AES-128 block straight from libcrypto, to check the stored bytes independently.
std::string AesBlock(const std::string &key16, const std::string &plain16)
{
    EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
    EVP_EncryptInit_ex(ctx, EVP_aes_128_ecb(), nullptr, reinterpret_cast<const unsigned char *>(key16.data()), nullptr);
    EVP_CIPHER_CTX_set_padding(ctx, 0);
    unsigned char out[32];
    int len = 0;
    EVP_EncryptUpdate(ctx, out, &len, reinterpret_cast<const unsigned char *>(plain16.data()), 16);
    EVP_CIPHER_CTX_free(ctx);
    return std::string(reinterpret_cast<char *>(out), 16);
}

std::string ReadFile(const std::string &path)
{
    std::string s;
    (void)ReadWholeFile(path, vetra::kMiB, s); // missing reads as empty, which the checks see
    return s;
}

AutoReplyList SampleReplies()
{
    return {
        {"login:", " guest^M", 1, 0},
        {"\xC3\xDC\xC2\xEB:", "*hunter2^M", 2, 3}, // protected
        {"Press", " ^M", 1, 1},
    };
}

} // namespace

TEST(ReplyCipher, TwoCharactersUnderATwoCharacterPasswordFillOneBlock)
{
    std::string cipher = EncryptReply("ab", "xy");
    ASSERT_EQ(cipher.size(), 16u);
    std::string key("xy\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 16);
    std::string plain("ab\0xy\0\0\0\0\0\0\0\0\0\0\0", 16);
    EXPECT_EQ(cipher, AesBlock(key, plain));
    EXPECT_EQ(DecryptReply(cipher, "xy"), std::optional<std::string>("ab"));
    EXPECT_EQ(DecryptReply(cipher, "xz"), std::nullopt);
}

TEST(ReplyCipher, BlockCountAndLongPasswords)
{
    struct Case {
        std::size_t textLen, passwordLen, blocks;
    } cases[] = {{0, 1, 1}, {13, 1, 1}, {14, 1, 2}, {7, 7, 1}, {40, 20, 4}};
    for (const Case &c : cases) {
        std::string text(c.textLen, 't'), password(c.passwordLen, 'p');
        std::string cipher = EncryptReply(text, password);
        EXPECT_EQ(cipher.size(), 16 * c.blocks) << c.textLen << "+" << c.passwordLen;
        EXPECT_EQ(DecryptReply(cipher, password), std::optional<std::string>(text));
    }
    // Only 16 bytes form the key, but the whole password follows the text.
    std::string longPw = "0123456789abcdefXYZ";
    std::string cipher = EncryptReply("secret", longPw);
    EXPECT_EQ(DecryptReply(cipher, "0123456789abcdefXYQ"), std::nullopt);
    EXPECT_EQ(DecryptReply(cipher, "0123456789abcdef"), std::nullopt);
    EXPECT_EQ(DecryptReply(cipher.substr(0, 15), longPw), std::nullopt);
}

TEST(SiteFile, ProtectedRecordIsStoredAsMarkerAndOneBlock)
{
    TempDir dir;
    AutoReplyList list = {{"id:", "*ab", 1, 0}};
    ASSERT_TRUE(saveSiteSettings(dir.file("site"), SiteSettings{}, list, SiteSettings{}, "xy"));
    std::string key("xy\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 16);
    std::string plain("ab\0xy\0\0\0\0\0\0\0\0\0\0\0", 16);
    ByteWriter expected;
    expected.u32(1); // usesDefaults
    expected.u32(1); // one entry
    expected.storedString("id:");
    expected.u32(17);
    expected.bytes("*");
    expected.bytes(AesBlock(key, plain));
    expected.u16(1);
    expected.u16(0);
    EXPECT_EQ(ReadFile(dir.file("site")), expected.data());
    EXPECT_EQ(ReadFile(dir.file("site")).find("ab"), std::string::npos);
}

TEST(SiteFile, SaveAndLoadRoundTrip)
{
    TempDir dir;
    SiteSettings own;
    own.columns = 100;
    own.rows = 30;
    own.terminalType = "VT220";
    own.escReplacement = "\x1b\x1b";
    own.setConversion(2, 1);
    ASSERT_TRUE(saveSiteSettings(dir.file("s"), own, SampleReplies(), SiteSettings{}, "pw"));

    std::string password = "pw";
    SiteSettings back;
    AutoReplyList replies;
    ASSERT_TRUE(loadSiteSettings(dir.file("s"), SiteSettings{}, back, replies, ReplyKey{password, nullptr}));
    EXPECT_TRUE(SameSiteSettings(back, own));
    EXPECT_EQ(back.conversion, 0x12);
    ASSERT_EQ(replies.size(), 3u);
    for (std::size_t i = 0; i < replies.size(); ++i) {
        EXPECT_EQ(replies[i].trigger, SampleReplies()[i].trigger);
        EXPECT_EQ(replies[i].reply, SampleReplies()[i].reply);
        EXPECT_EQ(replies[i].startAt, SampleReplies()[i].startAt);
        EXPECT_EQ(replies[i].stopAfter, SampleReplies()[i].stopAfter);
    }
}

TEST(SiteFile, WhatSavingWrites)
{
    TempDir dir;
    const std::string path = dir.file("BBS;Sample");
    SiteSettings defaults;
    defaults.columns = 120; // a changed default record is still "the defaults"

    // Same as the defaults and no replies: no file at all.
    ASSERT_TRUE(saveSiteSettings(path, defaults, SampleReplies(), defaults, "pw"));
    ASSERT_TRUE(saveSiteSettings(path, defaults, {}, defaults, "pw"));
    EXPECT_FALSE(std::filesystem::exists(path));

    // One reply: usesDefaults 1 followed directly by the list.
    AutoReplyList one = {{"a", " b", 1, 0}};
    ASSERT_TRUE(saveSiteSettings(path, defaults, one, defaults, ""));
    EXPECT_EQ(ReadFile(path), std::string("\1\0\0\0\1\0\0\0\2\0\0\0a\0\3\0\0\0 b\0\1\0\0\0", 25));

    // keyMapName beyond its 10 stored characters does not make a difference.
    SiteSettings longName = defaults;
    defaults.keyMapName = "ABCDEFGHIJ";
    longName.keyMapName = "ABCDEFGHIJKL";
    ASSERT_TRUE(saveSiteSettings(path, longName, {}, defaults, ""));
    EXPECT_FALSE(std::filesystem::exists(path));

    // A record of its own: usesDefaults 0, 48 bytes, three strings, an empty list.
    SiteSettings own = defaults;
    own.localEcho = true;
    ASSERT_TRUE(saveSiteSettings(path, own, {}, defaults, ""));
    std::string bytes = ReadFile(path);
    ASSERT_EQ(bytes.size(), 4 + 48 + (4 + 6) + (4 + 9) + (4 + 2) + 4);
    EXPECT_EQ(bytes.substr(0, 4), std::string(4, '\0'));
    EXPECT_EQ(bytes[4 + 33], 1) << "localEcho at offset 33";
    EXPECT_EQ(bytes.substr(4 + 34, 11), std::string("ABCDEFGHIJ\0", 11));
}

TEST(SiteFile, ProtectedReplyWithoutPasswordIsNotSaved)
{
    TempDir dir;
    const std::string path = dir.file("s");
    AutoReplyList plain = {{"a", " b", 1, 0}};
    ASSERT_TRUE(saveSiteSettings(path, SiteSettings{}, plain, SiteSettings{}, ""));
    std::string before = ReadFile(path);
    EXPECT_FALSE(saveSiteSettings(path, SiteSettings{}, SampleReplies(), SiteSettings{}, ""));
    EXPECT_EQ(ReadFile(path), before) << "the old file stays as it was";
}

TEST(SiteFile, PasswordRulesWhileReading)
{
    TempDir dir;
    const std::string path = dir.file("s");
    AutoReplyList two = SampleReplies();
    two.push_back({"again", "*second", 1, 0});
    ASSERT_TRUE(saveSiteSettings(path, SiteSettings{}, two, SiteSettings{}, "right"));

    struct Case {
        const char *what;
        std::string remembered;
        std::vector<std::optional<std::string>> answers;
        bool ok;
        std::string passwordAfter;
        std::size_t asked;
    } cases[] = {
        {"remembered and right", "right", {}, true, "right", 0},
        {"asked once for both entries", "", {"right"}, true, "right", 1},
        {"cancelled", "", {std::nullopt}, false, "", 1},
        {"asked and wrong", "", {"wrong"}, false, "", 1},
        {"remembered and wrong is forgotten", "other", {}, false, "", 0},
    };
    for (const Case &c : cases) {
        ScriptedAsker asker;
        asker.answers.assign(c.answers.begin(), c.answers.end());
        std::string password = c.remembered;
        SiteSettings s;
        AutoReplyList replies;
        EXPECT_EQ(loadSiteSettings(path, SiteSettings{}, s, replies, ReplyKey{password, &asker}), c.ok) << c.what;
        EXPECT_EQ(password, c.passwordAfter) << c.what;
        EXPECT_EQ(asker.captions.size(), c.asked) << c.what;
        if (c.ok) {
            ASSERT_EQ(replies.size(), 4u) << c.what;
            EXPECT_EQ(replies[1].reply, "*hunter2^M");
            EXPECT_EQ(replies[3].reply, "*second");
        } else {
            EXPECT_EQ(replies.size(), 1u) << c.what << ": the entries before the protected one";
        }
    }
}

TEST(SiteFile, DamagedFiles)
{
    TempDir dir;
    const std::string path = dir.file("s");
    std::string password = "pw";
    SiteSettings defaults;
    defaults.rows = 40;
    SiteSettings s;
    AutoReplyList replies;

    // Missing file and usesDefaults 1: the defaults.
    EXPECT_TRUE(loadSiteSettings(dir.file("none"), defaults, s, replies, ReplyKey{password, nullptr}));
    EXPECT_EQ(s.rows, 40);

    // A ciphertext of 15 bytes can never be opened.
    ByteWriter w;
    w.u32(1);
    w.u32(1);
    w.storedString("t");
    w.u32(16);
    w.bytes("*");
    w.bytes(std::string(15, 'c'));
    w.u16(1);
    w.u16(0);
    ASSERT_TRUE(WriteWholeFile(path, w.data()));
    EXPECT_FALSE(loadSiteSettings(path, defaults, s, replies, ReplyKey{password, nullptr}));

    // Cut at every length: never past the end, the entries read so far, defaults for the rest.
    SiteSettings own;
    own.columns = 132;
    ASSERT_TRUE(saveSiteSettings(path, own, SampleReplies(), defaults, "pw"));
    std::string full = ReadFile(path);
    for (std::size_t n = 0; n <= full.size(); ++n) {
        ASSERT_TRUE(WriteWholeFile(path, full.substr(0, n)));
        replies.clear();
        EXPECT_TRUE(loadSiteSettings(path, defaults, s, replies, ReplyKey{password, nullptr})) << n;
        EXPECT_EQ(s.columns, n >= 4 + 22 ? 132 : 80) << n;
        EXPECT_EQ(s.rows, n >= 4 + 24 ? 24 : 40) << "a field not yet read keeps the default record's value " << n;
        EXPECT_EQ(replies.size() == 3, n == full.size()) << n;
    }
}

TEST(SiteFile, FilesFollowTheirEntries)
{
    TempDir dir;
    const std::string a = dir.file("BBS;A"), b = dir.file("BBS;B"), c = dir.file("BBS;C");
    ASSERT_TRUE(WriteWholeFile(a, "aaaa"));
    ASSERT_TRUE(WriteWholeFile(b, "bb"));

    EXPECT_TRUE(moveSiteSettingsFile(a, b)) << "a file at the destination: nothing happens";
    EXPECT_EQ(ReadFile(a), "aaaa");
    EXPECT_EQ(ReadFile(b), "bb");

    EXPECT_TRUE(copySiteSettingsFile(a, b));
    EXPECT_EQ(ReadFile(b), "aaaa") << "copy replaces";
    EXPECT_TRUE(copySiteSettingsFile(a, a)) << "copying onto itself keeps the file";
    EXPECT_EQ(ReadFile(a), "aaaa");

    EXPECT_TRUE(moveSiteSettingsFile(a, c));
    EXPECT_FALSE(std::filesystem::exists(a));
    EXPECT_EQ(ReadFile(c), "aaaa");

    EXPECT_TRUE(copySiteSettingsFile(a, b)) << "no source: nothing happens";
    EXPECT_EQ(ReadFile(b), "aaaa");
    EXPECT_TRUE(moveSiteSettingsFile(a, dir.file("BBS;D")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("BBS;D")));

    EXPECT_TRUE(deleteSiteSettingsFile(c));
    EXPECT_TRUE(deleteSiteSettingsFile(c));
    EXPECT_FALSE(std::filesystem::exists(c));
}
