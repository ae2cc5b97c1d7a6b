#pragma once

#include <QVariantList>

// Draws every entry of a feedback conversation as the screen's bubble would, and measures its
// row, whatever the entries hold.
class ConversationDrawing
{
public:
    static void drawEvery(const QVariantList& messages);
};
