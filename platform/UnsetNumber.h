#pragma once

#include <QtGlobal>

#include <optional>

// A number that may still be unset; unset reads as 0 wherever it is used.
class UnsetNumber
{
public:
    UnsetNumber() = default;
    UnsetNumber(qint64 value) : m_value(value) {}
    operator qint64() const { return m_value.value_or(0); }
    bool isSet() const { return m_value.has_value(); }
    void clear() { m_value.reset(); }

private:
    std::optional<qint64> m_value;
};
