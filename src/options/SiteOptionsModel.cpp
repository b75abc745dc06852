#include "options/SiteOptionsModel.h"
#include "core/UiText.h"

#include <algorithm>
#include <climits>
#include <string_view>

#include "core/CodeConverter.h"
#include "core/CodePage.h"
#include "core/ControlString.h"

namespace vetra {

namespace {

int32_t Clamp(int32_t v, int32_t lo, int32_t hi) { return std::max(lo, std::min(hi, v)); }

int ConversionIndex(int v) { return v >= 0 && v <= 2 ? v : 0; }

} // namespace

int32_t TypedNumber(const std::string &text)
{
    std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return 0;
    std::string_view t = std::string_view(text).substr(first, text.find_last_not_of(' ') + 1 - first);
    bool negative = t[0] == '-';
    if (t[0] == '-' || t[0] == '+') t.remove_prefix(1);
    if (t.empty()) return 0;
    long long v = 0;
    for (char c : t) {
        if (c < '0' || c > '9') return 0;
        v = std::min<long long>(v * 10 + (c - '0'), INT_MAX + 1LL);
    }
    if (negative) v = -v;
    return static_cast<int32_t>(std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, v)));
}

const std::vector<std::string> &SiteOptionsModel::escChoices()
{
    static const std::vector<std::string> choices = {"^U", "^C^H^H", "^[^[", "^["};
    return choices;
}

const std::vector<std::string> &SiteOptionsModel::terminalTypeChoices()
{
    static const std::vector<std::string> choices = {"ANSI", "VT100", "VT220"};
    return choices;
}

const std::vector<std::string> &SiteOptionsModel::conversionChoices()
{
    static const std::vector<std::string> choices = {Utf8ToGbk(VETRA_TR_NOOP("vetra", "不使用")), Utf8ToGbk(VETRA_TR_NOOP("vetra", "简体转繁体")),
                                                     Utf8ToGbk(VETRA_TR_NOOP("vetra", "繁体转简体"))};
    return choices;
}

const std::vector<std::string> &SiteOptionsModel::codePageChoices()
{
    static const std::vector<std::string> choices = {
        Utf8ToGbk(VETRA_TR_NOOP("vetra", "GB 简体 (GBK)")), Utf8ToGbk(VETRA_TR_NOOP("vetra", "Big5 繁体 (UAO)")),
        Utf8ToGbk(VETRA_TR_NOOP("vetra", "UTF-8 (以 GB 显示)")), Utf8ToGbk(VETRA_TR_NOOP("vetra", "UTF-8 (以 Big5 显示)"))};
    return choices;
}

const std::vector<std::string> &SiteOptionsModel::downloadChoices()
{
    static const std::vector<std::string> choices = {Utf8ToGbk(VETRA_TR_NOOP("vetra", "询问")),
                                                     Utf8ToGbk(VETRA_TR_NOOP("vetra", "总是接收")),
                                                     Utf8ToGbk(VETRA_TR_NOOP("vetra", "拒绝"))};
    return choices;
}

void SiteOptionsModel::setCodePage(int index)
{
    const int count = int(codePageChoices().size());
    if (index < 0 || index >= count) index = 0;
    const bool toBig5 = ScreenFormOf(SiteCodePage(index)) == ScreenForm::Big5 &&
                        ScreenFormOf(SiteCodePage(codePage)) == ScreenForm::Gb;
    codePage = index;
    if (!toBig5) return;
    if (displayConversion == kConvBig5ToGB) displayConversion = kConvNone;
    if (inputConversion == kConvGBToBig5) inputConversion = kConvNone;
}

void SiteOptionsModel::attach(const SiteSettings &r, std::vector<std::string> keyMaps)
{
    record_ = r;
    keyMaps_ = std::move(keyMaps);
    idleEnabled = r.idleEnabled;
    loginScript = r.extras.loginScript;
    scriptOutput = r.extras.scriptOutput;
    downloadFolder = r.extras.downloadFolder;
    downloads = r.extras.downloads >= 0 && r.extras.downloads < int(downloadChoices().size()) ? r.extras.downloads : 0;
    idleSeconds = std::to_string(r.idleSeconds);
    idleString = r.idleString;
    reconnectEnabled = r.reconnectEnabled;
    reconnectWithin = std::to_string(r.reconnectWithin);
    reconnectDelay = std::to_string(r.reconnectDelay);
    reconnectAlways = r.extras.reconnectAlways;
    reconnectRetries = std::to_string(r.extras.reconnectRetries);
    pasteWrap = r.pasteWrap;
    pasteWrapColumns = std::to_string(r.pasteWrapColumns);
    escReplacement = EncodeControlString(r.escReplacement);
    scrollbackLines = std::to_string(r.scrollbackLines);
    showScrollBar = r.showScrollBar;
    columns = std::to_string(r.columns);
    rows = std::to_string(r.rows);
    terminalType = r.terminalType;
    keyMapName = r.keyMapName;
    autoWrap = r.autoWrap;
    localEcho = r.localEcho;
    displayConversion = ConversionIndex(r.displayConversion());
    inputConversion = ConversionIndex(r.inputConversion());
    codePage = int(r.extras.codePage);
    dbcsMouse = r.dbcsMouse;
    dbcsArrows = r.dbcsArrows;
    dbcsBackspace = r.dbcsBackspace;
    dbcsDelete = r.dbcsDelete;
    auto known = [](int32_t step) {
        return step == SiteExtras::kDbcsStepByByte || step == SiteExtras::kDbcsStepByCharacter ? step : SiteExtras::kDbcsStepUnknown;
    };
    dbcsStep = known(r.extras.dbcsStep);
    dbcsStepEditor = known(r.extras.dbcsStepEditor);
}

const char *SiteOptionsModel::dbcsStepText(int32_t step)
{
    switch (step) {
    case SiteExtras::kDbcsStepByByte: return VETRA_TR_NOOP("vetra", "按字节移动，送两次");
    case SiteExtras::kDbcsStepByCharacter: return VETRA_TR_NOOP("vetra", "按整个汉字移动，只送一次");
    default: return VETRA_TR_NOOP("vetra", "尚未检测，下次按键时检测");
    }
}

SiteSettings SiteOptionsModel::readBack() const
{
    SiteSettings r = record_;
    r.idleEnabled = idleEnabled;
    r.extras.loginScript = loginScript;
    r.extras.scriptOutput = scriptOutput;
    r.extras.downloadFolder = downloadFolder;
    r.extras.downloads = downloads;
    r.idleSeconds = TypedNumber(idleSeconds);
    r.idleString = idleString;
    r.reconnectEnabled = reconnectEnabled;
    r.reconnectWithin = TypedNumber(reconnectWithin);
    r.reconnectDelay = TypedNumber(reconnectDelay);
    r.extras.dbcsStep = dbcsStep;
    r.extras.dbcsStepEditor = dbcsStepEditor;
    r.extras.reconnectAlways = reconnectAlways;
    r.extras.reconnectRetries = Clamp(TypedNumber(reconnectRetries), 0, 999);
    r.pasteWrap = pasteWrap;
    r.pasteWrapColumns = TypedNumber(pasteWrapColumns);
    r.escReplacement = DecodeControlString(escReplacement);
    r.scrollbackLines = Clamp(TypedNumber(scrollbackLines), 24, 32767);
    r.showScrollBar = showScrollBar;
    r.columns = static_cast<uint16_t>(Clamp(TypedNumber(columns), 40, 160));
    r.rows = static_cast<uint16_t>(Clamp(TypedNumber(rows), 24, 64));
    r.terminalType = terminalType;
    r.keyMapName = keyMapName.substr(0, kKeyMapNameField - 1);
    r.autoWrap = autoWrap;
    r.localEcho = localEcho;
    r.setConversion(ConversionIndex(displayConversion), ConversionIndex(inputConversion));
    if (codePage >= 0 && codePage < int(codePageChoices().size())) r.extras.codePage = SiteCodePage(codePage);
    r.dbcsMouse = dbcsMouse;
    r.dbcsArrows = dbcsArrows;
    r.dbcsBackspace = dbcsBackspace;
    r.dbcsDelete = dbcsDelete;
    return r;
}

bool SiteOptionsModel::keyMapDeleteRenameEnabled() const { return keyMapName != "Default"; }

} // namespace vetra
