/* The resampler's table, worked out when the program starts instead of
   shipped in the browser build: as data it is 20 KB that does not compress
   and that the page would fetch before its first frame. The same Kaiser
   window and sinc the shipped table was made with (80 dB), the Bessel
   series summed term by term; about a millisecond once. Put in place of
   SDL's own header by tools/web/build-deps.sh. */

#define RESAMPLER_ZERO_CROSSINGS 5
#define RESAMPLER_BITS_PER_SAMPLE 16
#define RESAMPLER_SAMPLES_PER_ZERO_CROSSING (1 << ((RESAMPLER_BITS_PER_SAMPLE / 2) + 1))
#define RESAMPLER_FILTER_SIZE ((RESAMPLER_SAMPLES_PER_ZERO_CROSSING * RESAMPLER_ZERO_CROSSINGS) + 1)

static float ResamplerFilter[RESAMPLER_FILTER_SIZE];
static float ResamplerFilterDifference[RESAMPLER_FILTER_SIZE];

/* I0(x), the zeroth modified Bessel function: the sum of ((x/2)^i / i!)^2. */
static double ResamplerBessel(const double x)
{
    const double q = x * x / 4.0;
    double sum = 1.0, term = 1.0;
    int i;
    for (i = 1;; ++i) {
        term *= q / ((double)i * i);
        if (term < 1.0e-21) {
            return sum;
        }
        sum += term;
    }
}

__attribute__((constructor)) static void ResamplerPrepareFilter(void)
{
    const double beta = 0.1102 * (80.0 - 8.7);
    const int lenm1 = RESAMPLER_FILTER_SIZE - 1;
    const int lenm1div2 = lenm1 / 2;
    const double bessel_beta = ResamplerBessel(beta);
    int i;

    ResamplerFilter[0] = 1.0f;
    for (i = 1; i < RESAMPLER_FILTER_SIZE; i++) {
        const double r = ((i - lenm1) / 2.0) / lenm1div2;
        ResamplerFilter[RESAMPLER_FILTER_SIZE - i] = (float)(ResamplerBessel(beta * SDL_sqrt(1.0 - r * r)) / bessel_beta);
    }
    for (i = 1; i < RESAMPLER_FILTER_SIZE; i++) {
        const float x = (((float)i) / ((float)RESAMPLER_SAMPLES_PER_ZERO_CROSSING)) * ((float)M_PI);
        ResamplerFilter[i] *= SDL_sinf(x) / x;
        ResamplerFilterDifference[i - 1] = ResamplerFilter[i] - ResamplerFilter[i - 1];
    }
    ResamplerFilterDifference[lenm1] = 0.0f;
}
