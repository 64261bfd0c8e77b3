// ClientColorSwatch (CCPP): a click asks the client for a colour; the client shows its own
// chooser and answers 1 to accept.
#include "widgets/swatch_win32.h"
#include "widgets/widget_kinds.h"

namespace {

class ClientColorSwatch : public FramedSwatch {
public:
    ClientColorSwatch(const ControlRecord& r, const WidgetHost& h)
        : FramedSwatch(r, h), record_(readClientColorSwatchRecord(loadRecord(kindClientColorSwatch, r.recordId))) {
        loadFrame(record_.framePicture);
    }

    void bind(const CallbackTable& table, const ControlRecord& r, void* client) override {
        FramedSwatch::bind(table, r, client);
        ask_ = table.resolve<ColourAsk>(record_.askIndex);
    }

    void click() override {
        int32_t c = packColour(colour_);
        if (ask_ && ask_(owner, host.window, &c) == 1) {
            notifyChange(c, c);
            colour_ = unpackColour(c);
        }
        draw();
    }

private:
    ClientColorSwatchRecord record_;
    ColourAsk ask_ = nullptr;
};

}  // namespace

std::unique_ptr<Widget> createClientColorSwatch(const ControlRecord& record, const WidgetHost& host) {
    return std::make_unique<ClientColorSwatch>(record, host);
}
