#pragma once

#include <QString>
#include <optional>

// The message the update check shows for a failed transfer's code, or nothing for a
// code the table does not list.
std::optional<QString> transferErrorMessage(int code);
