#pragma once
// The text of one form field, shared between the form that shows it and the owner that reads or writes it (a
// lookup filling in a city). Whoever holds a controller keeps it alive, so a late write after the form has gone is
// harmless.

#include <QHash>
#include <QObject>
#include <QString>

#include <memory>

class TextController final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TextController)

public:
    explicit TextController(const QString& text = QString());

    QString text() const { return m_text; }
    // Notifies only when the text really changes.
    void setText(const QString& text);
    void clear() { setText(QString()); }

signals:
    void textChanged(const QString& text);

private:
    QString m_text;
};

// Field name -> controller.
using TextControllers = QHash<QString, std::shared_ptr<TextController>>;
