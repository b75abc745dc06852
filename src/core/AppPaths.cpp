#include "core/AppPaths.h"

namespace vetra {
namespace {
AppPaths &Current()
{
    static AppPaths paths{"./", "./Config/"};
    return paths;
}
} // namespace

const AppPaths &Paths() { return Current(); }
void SetAppPaths(AppPaths paths) { Current() = std::move(paths); }

} // namespace vetra
