/*
 * Parses a command's options into a hash from name to value, with each flag mapped to an empty
 * string. Positional arguments, repeated names, unknown names and misplaced or missing values are
 * rejected with UsageError.
 */
#include "cli/argument_list.h"

#include "cli/usage_error.h"

ArgumentList::ArgumentList(const QStringList& arguments, const QSet<QString>& valued, const QSet<QString>& flags) {
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const auto& argument = arguments[i];
        if (!argument.startsWith(QStringLiteral("--"))) {
            throw UsageError("unexpected argument '" + argument.toStdString() + "'");
        }
        const auto equals = argument.indexOf(QLatin1Char('='));
        // The name lies between the leading dashes and the first '=': for "--db=sqlite:x.db",
        // equals is 4, so mid(2, 2) gives "db"; with no '=' the rest of the argument is taken.
        const auto name = argument.mid(2, equals < 0 ? -1 : equals - 2);
        if (m_values.contains(name)) {
            throw UsageError("--" + name.toStdString() + " is given twice");
        }
        if (flags.contains(name) || name == QStringLiteral("help")) {
            if (equals >= 0) {
                throw UsageError("--" + name.toStdString() + " takes no value");
            }
            m_values.insert(name, {});
        } else if (valued.contains(name)) {
            if (equals >= 0) {
                m_values.insert(name, argument.mid(equals + 1));
            } else if (i + 1 < arguments.size()) {
                // A separate value is taken as it stands, even when it begins with "--", and i
                // moves past it.
                m_values.insert(name, arguments[++i]);
            } else {
                throw UsageError("--" + name.toStdString() + " needs a value");
            }
        } else {
            throw UsageError("unknown option --" + name.toStdString());
        }
    }
}

std::optional<QString> ArgumentList::value(const QString& name) const {
    const auto found = m_values.find(name);
    if (found == m_values.end()) {
        return std::nullopt;
    }
    return *found;
}
