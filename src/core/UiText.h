#pragma once
// A text the user sees, written below the Qt layers. The macro leaves the literal as it is (UTF-8,
// simplified Chinese, the source language) and marks it for lupdate under the context given; the
// Qt side shows it through UiText (platform/qt/UiLanguage.h) with the same context:
//     {kCmdHelp, VETRA_TR_NOOP("Command", "帮助")}   ...   UiText("Command", info.name)
// Stored files never hold the translation: what is written keeps the literal.
#define VETRA_TR_NOOP(context, text) text
