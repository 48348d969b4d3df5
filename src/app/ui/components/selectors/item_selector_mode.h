#pragma once
// How an ItemSelector shows its items: a list with a check mark, or a drop-down field.

enum class ItemSelectorMode { list, dropdown };
