#pragma once
// The channel book as Qt's own PDF writer draws it, sheet by sheet as a plan's PDF is drawn:
// the book as it was before it had a writer of its own, kept to hold the book's pages against
// (tests) and its speed beside (bench).

#include "drawing/channelbook.h"

#include <QByteArray>

// The pages of list's channels and, after them, the summary of done (the same list and radio,
// written by ChannelBook).
QByteArray qtWriterBook(const ChannelList& list, const RadioSettings& radio,
                        const ChannelBook& done);
