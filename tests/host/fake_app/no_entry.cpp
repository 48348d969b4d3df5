// A library that loads but has no application entry.

extern "C" int tallyvaneSomethingElse() {
    return 0;
}
