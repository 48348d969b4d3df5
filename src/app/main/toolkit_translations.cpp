#include "main/toolkit_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

ToolkitTranslations::~ToolkitTranslations() {
    if (m_translator) {
        QCoreApplication::removeTranslator(m_translator.get());
    }
}

void ToolkitTranslations::use(const AppLocale& locale) {
    if (locale.languageCode == m_language) {
        return;
    }
    m_language = locale.languageCode;
    if (m_translator) {
        QCoreApplication::removeTranslator(m_translator.get());
        m_translator.reset();
    }
    auto translator = std::make_unique<QTranslator>();
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (translator->load(QLocale(locale.languageCode), QStringLiteral("qt"), QStringLiteral("_"), folder)) {
        QCoreApplication::installTranslator(translator.get());
        m_translator = std::move(translator);
    }
    QLocale::setDefault(QLocale(locale.storedForm()));
}
