#pragma once
// How a rising text is shown; the ledger asks for the centre, the view also
// knows the highlighted kind of premium objects.

namespace vorpido {

struct UprisingTextOptions {
    bool isCenter = false;  // at the giant object's centre instead of a random spot near it
    bool highlight = false; // highlight colour, 1.5 times larger
};

} // namespace vorpido
