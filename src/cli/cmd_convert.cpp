// vetra-cli convert: a whole file between GB and Big5 through the shipped "Conv" tables.

#include "cli/CliCommand.h"
#include "cli/CliInput.h"
#include "core/CodeConverter.h"
#include "core/DataFile.h"

namespace vetra::cli {
namespace {

struct Direction {
    const char *name;
    uint8_t code;
    const char *table;
};
constexpr Direction kDirections[] = {
    {"big5", kConvGBToBig5, "GB2Big5"},
    {"gb", kConvBig5ToGB, "Big52GB"},
};

int RunConvert(const std::vector<std::string> &args)
{
    const Direction *dir = nullptr;
    std::string path;
    bool havePath = false;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--to") {
            if (++i == args.size()) return Fail("convert: --to needs big5 or gb");
            for (const auto &d : kDirections)
                if (args[i] == d.name) dir = &d;
            if (!dir) return Fail("convert: --to must be big5 or gb, not '" + args[i] + "'");
        } else if (args[i].size() > 1 && args[i][0] == '-') {
            return Fail("convert: unknown option '" + args[i] + "'");
        } else if (havePath) {
            return Fail("convert: more than one input file");
        } else {
            path = args[i];
            havePath = true;
        }
    }
    if (!dir) return Fail("convert: --to big5|gb is required");
    // The converter copies bytes unchanged without its table; here that would be a silent
    // non-conversion, so a missing table is an error.
    std::string folder = ProgramFolder() + "Conv/";
    std::string table;
    if (!ReadWholeFile(folder + dir->table, kConvTableLimit, table) || table.empty())
        return Fail("convert: cannot read the table " + folder + dir->table);
    auto input = ReadInput(path);
    if (!input) return Fail("convert: cannot read " + (havePath ? path : std::string("standard input")));
    CodeConverter converter;
    converter.SetConvFolder(folder);
    return Emit(converter.Convert(dir->code, *input));
}

const CliCommand kConvert("convert", "convert --to big5|gb [FILE|-]", RunConvert);

} // namespace
} // namespace vetra::cli
