// Printing on a system without printers: this process is pointed at a print
// service that does not exist before anything asks for a printer, so the
// system has no printer and no default printer here.
#include "platform/Errors.h"
#include "platform/Printer.h"

#include <QByteArray>
#include <QPrinterInfo>
#include <gtest/gtest.h>

namespace gyr {
namespace {

class NoPrinter : public ::testing::Test {
protected:
    static void SetUpTestSuite() { qputenv("CUPS_SERVER", QByteArray("/nonexistent/gyr-no-print-service.sock")); }
};

TEST_F(NoPrinter, ThePrinterObjectHasNoDefaultPrinterToTake)
{
    ASSERT_TRUE(QPrinterInfo::defaultPrinter().isNull());
    Printer printer;
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            printer.setLandscape();
            ADD_FAILURE() << "no error";
        } catch (const EPrinter& e) {
            EXPECT_STREQ(e.what(), "デフォルト プリンタが存在しません");
        }
    }
    EXPECT_FALSE(printer.printing());
    EXPECT_EQ(printer.printerName(), "");
}

} // namespace
} // namespace gyr
