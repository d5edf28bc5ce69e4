#pragma once

#include "platform/Twips.h"

#include <QLabel>

// A label of an auxiliary window at its design place. Its text is always plain text:
// these labels show the server's answer and the homepage's address.
inline QLabel *plainLabel(QWidget *parent, const char *name, const QString &text, int left, int top,
                          int width, int height)
{
    auto *label = Twips::place(new QLabel(text, parent), name, left, top, width, height);
    label->setTextFormat(Qt::PlainText);
    return label;
}
