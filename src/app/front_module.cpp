// The front-end module's entry point: what the executable finds by name after loading it.
#include "app/front_end.h"
#include "app/window_run.h"

extern "C" const quorvik::FrontEnd* quorvik_front_end() {
    static const quorvik::FrontEnd front{quorvik::run_window, quorvik::open_eyes};
    return &front;
}
