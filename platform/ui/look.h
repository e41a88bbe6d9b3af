#pragma once

#include <QFont>
#include <QIcon>
#include <QString>

class QCoreApplication;
class QWidget;

namespace ui {

// The screens name the Windows faces 楷体_GB2312 and 宋体. Maps them (and their Latin names) to the
// Kai and Song faces of Debian's AR PL fonts, falling back to WenQuanYi Zen Hei, so that every
// machine shows Chinese text in a real CJK face. Call once at start, before any screen is built.
void installFonts();

QFont font(const QString &family, double points, bool bold = false);

// The two faces the screens and the printed pages are set in.
inline const QString kaiFace = QStringLiteral("楷体_GB2312");
inline const QString songFace = QStringLiteral("宋体");
// Screen headings: 楷体_GB2312, 18 point, bold.
QFont headingFont();

enum class EntryText { Red, Plain };
// Entry fields (line edits, combo boxes, list boxes, text edits) stand out on the tool-tip background
// colour, most of them with red text.
void styleEntry(QWidget *entry, EntryText text = EntryText::Red);

// Loads Qt's own Chinese texts (qtbase_zh_CN), so standard buttons read 确定 and 取消. Installing
// twice changes nothing. False when the translation file is missing.
bool installChineseTranslations(QCoreApplication &application);
// Short dates, numbers and month names as a Chinese desktop writes them.
void useChineseLocale();

// Our own pictures, drawn in code: tree nodes...
QIcon folderIcon();
QIcon documentIcon();
// ...and the browsers' toolbar buttons.
QIcon findIcon();
QIcon modifyIcon();
QIcon deleteIcon();
QIcon printIcon();
QIcon historyIcon();
// ...and the buttons that move checked entries from one list to the other: towards the list on the
// right, and back to the one on the left.
QIcon moveRightIcon();
QIcon moveLeftIcon();

} // namespace ui
