#pragma once

#include <QString>

#include <mutex>

// A folder of the program's own records (the write records, the run history): private
// to the user (0700), made when it is asked for, asked for from the write-backs' worker
// threads. Tests and benchmarks point it elsewhere.
class PrivateFolder
{
public:
    using DefaultFolder = QString (*)();
    explicit PrivateFolder(DefaultFolder defaultFolder) : m_default(defaultFolder) {}
    PrivateFolder(const PrivateFolder &) = delete;
    PrivateFolder &operator=(const PrivateFolder &) = delete;

    // The folder, made (with its parents) when it is missing; empty when there is none.
    QString path();
    // An empty folder goes back to the default.
    void setOverride(const QString &folder);

private:
    std::mutex m_mutex;
    DefaultFolder m_default;
    QString m_override;
};
