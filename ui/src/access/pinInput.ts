export const PIN_LENGTH = 6;

/** The digits of a typed text, at most six: letters vanish and a seventh digit is ignored. */
export function pinDigits(typed: string): string {
  return typed.replace(/\D/g, '').slice(0, PIN_LENGTH);
}

export function isSixDigitPin(pin: string): boolean {
  return /^\d{6}$/.test(pin);
}
