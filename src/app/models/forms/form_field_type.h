#pragma once
// The kinds of form field. All but `select` are edited as text; `int_` and `double_` change only how the text is
// converted when the form is submitted.

enum class FormFieldType { text, email, password, phone, int_, double_, select };

// The keyboard a field asks for (`decimal`: digits with a decimal point); absent means the ordinary text keyboard.
enum class FormKeyboardType { text, number, decimal, emailAddress, phone };
