#pragma once

// Shared by the tests: a fresh program state for each case, the program's own files
// in a temporary folder, and small helpers to find the design's controls.

#include "app/AppState.h"
#include "app/Form1.h"
#include "platform/AppFolder.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace TestSupport {

// A fresh AppState and an application folder of the test's own.
struct FreshProgram
{
    QTemporaryDir appFolder;
    FreshProgram()
    {
        resetAppState();
        AppFolder::setOverride(appFolder.path());
    }
    ~FreshProgram() { AppFolder::setOverride(QString()); }
};

// The main window as the program shows it, without the splash.
inline std::unique_ptr<Form1> makeForm1()
{
    auto form = std::make_unique<Form1>();
    form->show();
    return form;
}

inline QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

} // namespace TestSupport
