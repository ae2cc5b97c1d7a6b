#pragma once

#include <QString>

// Text from a reply, made safe to join into the app's own sentences: its bidirectional
// controls (embeddings, overrides, isolates, marks) are taken out, so it cannot turn the
// words around it, and what is left is wrapped in a first-strong isolate when it holds
// right-to-left letters, so that such a name keeps to its own place in the sentence.
class IsolatedText
{
public:
    static QString of(const QString& text);
    // The text without its bidirectional controls, not wrapped.
    static QString withoutControls(const QString& text);
};
