#pragma once

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

// A zip file of the given parts, written as they are: a workbook made by hand, for what no program
// of ours writes (several sheets).
void writeZip(const QString &path, const std::vector<std::pair<QString, QByteArray>> &parts);

// A workbook with one sheet per (name, rows): every cell an inline string.
void writeWorkbook(const QString &path, const std::vector<std::pair<QString, QList<QStringList>>> &sheets);
