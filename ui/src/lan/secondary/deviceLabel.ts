/** The name a secondary device gives itself at login, from its browser's user agent. */
export function deviceLabel(userAgent: string): string {
  if (/android/i.test(userAgent)) return 'Téléphone / Tablette Android';
  if (/iPhone|iPad|iOS/.test(userAgent)) return 'iPhone / iPad';
  if (userAgent.includes('Windows')) return 'Ordinateur Windows';
  if (userAgent.includes('Mac')) return 'Ordinateur Mac';
  return 'Navigateur collaborateur';
}
