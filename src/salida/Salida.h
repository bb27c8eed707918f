#pragma once

// Waits, up to a few seconds, for the threads of this process that are ending on their own, so
// that none is still on its way out when the process exits: under Wine, a thread that ends
// while its process exits now and then brings the whole process down with a segmentation
// fault. Those threads are Qt's, whose QThread::wait() may return before the system thread has
// ended, and, under Wine, winmm's timer thread, which Qt's timers of 20 ms or less start and
// which ends by itself once the last of them is gone. Call it once the application object is
// gone (its event loop's timers with it); anywhere but on Windows it does nothing.
void esperarHilosQueAcaban();

// Finds, while the process starts, what esperarHilosQueAcaban looks with: at the end, a thread
// on its way out may hold the loader's lock, which finding it takes. Call it early, once.
void prepararSalida();
