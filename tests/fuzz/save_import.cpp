// The checks a file must pass before --import-save takes it as the saved
// game, on a fresh documents folder each time.
#include "game/app/helpers/saveTransfer.hpp"
#include "tests/fuzz/FuzzInput.hpp"
#include "tests/game/TestGame.hpp"

#include <fstream>
#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const vorpido::testing::TemporaryDirectory place;
    namespace fs = std::filesystem;
    const fs::path documents = place.path() / "documents", candidate = place.path() / "candidate.db";
    std::error_code ignored;
    fs::remove_all(documents, ignored);
    std::ofstream(candidate, std::ios::binary) << fuzzing::bytesOf(data, size);
    std::ostringstream out, errors;
    vorpido::saveTransfer::importSave(documents, "1.0.0", 1'700'000'000, candidate, out, errors);
    return 0;
}
