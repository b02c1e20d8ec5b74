#pragma once

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QStringList>

namespace qv::test {

// Names that read as markup where a text is taken for rich text: a heading and
// an underline, a bold word, an escaped angle bracket; the last two also hold
// what QString::arg would fill in.
inline const QStringList kMarkupNames = {QStringLiteral("<h1>BIG<u>two.tif"),
                                         QStringLiteral("<b>cells<i> 50%2 &amp; more.tif"),
                                         QStringLiteral("&lt;i&gt;%1.tif")};

// Whether a label shows its text as written: it draws it as a label alike in
// every other way draws it as plain text.
inline bool ShowsItsTextAsWritten(QLabel* label) {
    QLabel plain;
    plain.setTextFormat(Qt::PlainText);
    plain.setText(label->text());
    plain.setFont(label->font());
    plain.setPalette(label->palette());
    plain.setAlignment(label->alignment());
    plain.setWordWrap(label->wordWrap());
    plain.setMargin(label->margin());
    plain.setIndent(label->indent());
    plain.setContentsMargins(label->contentsMargins());
    plain.setTextInteractionFlags(label->textInteractionFlags());
    plain.resize(label->size());
    const auto picture = [](QWidget* w) {
        return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    return picture(&plain) == picture(label);
}

}  // namespace qv::test
