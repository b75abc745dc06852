#pragma once
// A text the user sees, written below the Qt layers. The macro leaves the literal as it is (UTF-8,
// simplified Chinese, the source language) and marks it for lupdate under the context given; the
// Qt side shows it through UiText (platform/qt/UiLanguage.h) with the same context. The texts
// below Qt share the context "vetra", so a widget showing what a model hands it (in UTF-8 or as
// program text) needs not know where the model took it from:
//     {kCmdHelp, "帮助", VETRA_TR_NOOP("vetra", "打开说明")}   ...   UiText(info.tooltip)
// Stored files never hold the translation: what is written keeps the literal.
#define VETRA_TR_NOOP(context, text) text
