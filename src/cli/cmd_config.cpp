// vetra-cli config defaults OUT | config show FILE
#include <cstdio>
#include <string>
#include <vector>

#include "cli/CliCommand.h"
#include "core/CodePage.h"
#include "formats/ConfigFields.h"
#include "formats/ConfigFile.h"
#include "formats/WholeFile.h"

namespace vetra::cli {
namespace {

std::string JsonString(std::string_view gbk)
{
    std::string out = "\"";
    for (unsigned char c : GbkToUtf8(gbk)) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// Walks the field lists of ConfigFields.h and writes them as JSON under their names.
class JsonFields {
public:
    void flag(const char *n, bool v) { key(n), out_ += v ? "true" : "false"; }
    void flag32(const char *n, bool v) { flag(n, v); }
    void u8(const char *n, uint8_t v) { number(n, v); }
    void u16(const char *n, uint16_t v) { number(n, v); }
    void i32(const char *n, int32_t v) { number(n, v); }
    void u32(const char *n, uint32_t v) { number(n, v); }
    void text(const char *n, const std::string &v, std::size_t = 0) { key(n), out_ += JsonString(v); }
    void reserved(std::size_t) {}
    void begin(const char *n) { open(n, '{'); }
    void end() { close('}'); }
    void beginList(const char *n) { open(n, '['); }
    void endList() { close(']'); }
    void order(const char *n, const std::vector<uint8_t> &v)
    {
        beginList(n);
        for (uint8_t b : v) u8(nullptr, b);
        endList();
    }
    std::string take() { return std::move(out_); }

private:
    void key(const char *n)
    {
        if (!first_.empty() && !first_.back()) out_ += ',';
        if (!first_.empty()) first_.back() = false;
        if (n) out_ += "\"" + std::string(n) + "\":";
    }
    void number(const char *n, long long v) { key(n), out_ += std::to_string(v); }
    void open(const char *n, char bracket)
    {
        key(n);
        out_ += bracket;
        first_.push_back(true);
    }
    void close(char bracket)
    {
        out_ += bracket;
        first_.pop_back();
    }

    std::string out_;
    std::vector<bool> first_;
};

std::string ConfigJson(const AppConfig &c)
{
    JsonFields j;
    j.begin(nullptr);
    GeneralBlockFields(j, c);
    j.begin("defaultSite");
    SiteBlockFields(j, c.defaultSite);
    j.text("terminalType", c.defaultSite.terminalType);
    j.text("idleString", c.defaultSite.idleString);
    j.text("escReplacement", c.defaultSite.escReplacement);
    j.end();
    j.text("backgroundPicture", c.backgroundPicture);
    j.text("wavFile", c.wavFile);
    j.text("siteListSelection", c.siteListSelection);
    j.order("toolbarOrder", c.toolbarOrder);
    j.beginList("linkHandlers");
    for (const LinkKind &k : c.linkHandlers) {
        j.begin(nullptr);
        j.text("scheme", k.scheme);
        j.text("program", k.program);
        j.u32("colour", k.colour);
        j.end();
    }
    j.endList();
    j.order("webbarOrder", c.webbarOrder);
    WebBlockFields(j, c);
    j.end();
    return j.take();
}

int RunConfig(const std::vector<std::string> &args)
{
    if (args.size() != 2) return Fail("usage: config defaults OUT | config show FILE");
    if (args[0] == "defaults") {
        AppConfig config;
        if (!ConfigFile::resetToDefaults(config, args[1])) return Fail("cannot write '" + args[1] + "'");
        return 0;
    }
    if (args[0] == "show") {
        std::string bytes;
        switch (ReadDataFile(args[1], kConfigLimit, bytes)) {
        case FileRead::Ok: break;
        case FileRead::Missing: return Fail("config show: no file '" + args[1] + "'");
        case FileRead::NotRegular: return Fail("config show: '" + args[1] + "' is not a regular file");
        case FileRead::Unreadable: return Fail("config show: cannot read '" + args[1] + "'");
        case FileRead::TooLarge: return Fail("config show: '" + args[1] + "' is too large for a Config file");
        }
        // Defaults for what is missing would pass garbage off as settings.
        AppConfig config;
        if (!ConfigFile::parse(bytes, config)) return Fail("config show: '" + args[1] + "' is not a Config file");
        std::printf("%s\n", ConfigJson(config).c_str());
        return 0;
    }
    return Fail("unknown config command '" + args[0] + "'");
}

CliCommand registerConfig("config", "config defaults OUT | config show FILE", RunConfig);

} // namespace
} // namespace vetra::cli
